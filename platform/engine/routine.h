// Work over several frames that reads top to bottom. A component starts a routine, and the routine ends with it.
//
//     Routine Door::Slam() {
//         co_await Seconds(0.4f);
//         co_await Swing();  // another routine, to its end
//     }
//
// Take parameters by value: a reference is gone after the first wait.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class [[nodiscard]] Routine {
public:
    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().caller;
            }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const { return frame_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        frame_.promise().caller = caller;
        return frame_;
    }
    void await_resume() const {
        if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
    }

private:
    using Frame = std::coroutine_handle<promise_type>;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// What a routine waits for. Made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Moment { Routines, EndOfFrame };

    explicit Wait(Moment moment, double gameTime = 0, std::function<bool()> condition = {})
        : moment_(moment), gameTime_(gameTime), condition_(std::move(condition)) {}

    bool await_ready() const { return condition_ && condition_(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const {}

private:
    friend class Scheduler;

    Moment moment_;
    double gameTime_;
    std::function<bool()> condition_;
};

Wait NextFrame();
// After this frame is drawn.
Wait EndOfFrame();
// Game time; at least until the next frame.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
// Tested at once and then every frame. Capture by reference: the routine's locals outlive the wait.
Wait Until(std::function<bool()> condition);

// A result that takes a frame: `auto bundle = co_await Bundle::FromFileAsync(path);`
template <class Result>
class [[nodiscard]] Later : public Wait {
public:
    explicit Later(std::function<Result()> produce) : Wait(Moment::Routines), produce_(std::move(produce)) {}
    Result await_resume() const { return produce_(); }

private:
    std::function<Result()> produce_;
};

}  // namespace platform
