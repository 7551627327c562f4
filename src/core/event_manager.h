// The event bus: numbered events with typed arguments, between parts that do not know each other. Main thread only.
//
//     EventManager::AddListener(EventConst::EVENT_CARMOVEJINDU, Delegate(this, &FightCtrl::OnProgress));
//     EventManager::Brocast(EventConst::EVENT_CARMOVEJINDU, 96);
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "base/delegate.h"
#include "prelude.h"

namespace game {

// Ids 201 to 203 are the socket's events, and 1001 to 1006 the race's.
struct EventConst {
    static constexpr int EVENTTESTID = 0;
    static constexpr int EVENT_ADDJINDUID = 10001;            // int: a step of the loading page
    static constexpr int EVENT_RESROLEINFOEND = 10002;        // the role's data has all arrived
    static constexpr int EVENT_CHANGECARMODEL = 10003;        // bool: whether a new level was reached
    static constexpr int EVENT_CARMOVEJINDU = 10004;          // int: percent of the road covered
    static constexpr int EVENT_BATTLEDAOJISHI = 10005;        // the start countdown begins
    static constexpr int EVENT_BATTLEDAOJISHIEND = 10006;     // and ends
    static constexpr int EVENT_REFRESHTONGGUANLEVEL = 10007;  // the highest cleared stage changed
    static constexpr int EVENT_BATTLE_CAR_LOADED = 100008;
    static constexpr int EVENT_DAY_OVER_DAY = 100009;  // the server clock passed midnight
    static constexpr int EVENT_GOLDCAHNGE = 20001;     // MessageType: the reply that changed the amounts
    static constexpr int EVENT_SHOPBUY = 20002;        // CarInfo: the car bought
    static constexpr int EVENT_OFFINEAWARD = 20003;
    static constexpr int EVENT_SPEEDUPCAR = 20004;  // the end of the speed-up moved
    static constexpr int EVENT_CARUPLEVEL = 20005;  // CarInfo: the upgraded car
    static constexpr int EVENT_LOADEND = 20006;     // the loading page is done
    static constexpr int EVENT_ADDBOX = 20007;      // more gift boxes are owned
    static constexpr int EVENT_TASKAWARD = 20008;   // int: the task's cost
    static constexpr int EVENT_GUIDEFRAME = 20009;  // int: the guide step to play
    static constexpr int EVENT_GUIDECOMP = 20010;   // int: the guide step to finish
    static constexpr int EVENT_SIGNEDIN = 20011;    // the time of the last sign-in moved
};

using EventAction0 = Delegate<>;
template <class T>
using EventAction1 = Delegate<T>;
template <class T1, class T2>
using EventAction2 = Delegate<T1, T2>;
template <class T1, class T2, class T3>
using EventAction3 = Delegate<T1, T2, T3>;
template <class T1, class T2, class T3, class T4>
using EventAction4 = Delegate<T1, T2, T3, T4>;

// An int, or an enumerator by its number.
struct EventId {
    constexpr EventId(int id) : value(id) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr EventId(Enum id) : value(static_cast<int>(id)) {}

    int value;
};

struct EventTypeError : std::logic_error {
    using logic_error::logic_error;
};

// The listeners of one id and its broadcasts must agree on the argument types, or an EventTypeError is thrown; `T` and
// `const T&` count as one. A listener whose Tracked owner is destroyed is as good as removed.
class EventManager {
public:
    template <class... Args>
    static void AddListener(EventId id, Delegate<Args...> listener) {
        if (listener) Add(id.value, std::make_shared<Typed<Args...>>(std::move(listener)));
    }
    static void AddListener(EventId id, EventAction0 listener) { AddListener<>(id, std::move(listener)); }

    // Takes out the last listener equal to this one.
    template <class... Args>
    static void RemoveListener(EventId id, Delegate<Args...> listener) {
        if (listener == Delegate<Args...>()) return RemoveListener(id, nullptr);
        Remove(id.value, Typed<Args...>(std::move(listener)));
    }
    // Takes out every listener of the id.
    static void RemoveListener(EventId id, std::nullptr_t);

    // Calls those listening now, in the order added. False when there are none.
    template <class... Args>
    static bool Brocast(EventId id, const Args&... args) {
        const Arguments<Args...> arguments(args...);
        return Call(id.value, Signature<Args...>(), &arguments);
    }

    static bool ContainsEventKey(EventId id) { return ListenerCount(id) > 0; }
    static size_t ListenerCount(EventId id);
    static void ClearAllEvents();

private:
    template <class... Args>
    using Arguments = std::tuple<const std::remove_cvref_t<Args>&...>;

    template <class... Args>
    static const std::type_info& Signature() {
        return typeid(void(std::remove_cvref_t<Args>...));
    }

    struct Listener {
        virtual ~Listener() = default;
        virtual const std::type_info& Takes() const = 0;
        virtual bool Alive() const = 0;
        virtual bool Equals(const Listener& other) const = 0;
        virtual void Call(const void* arguments) const = 0;
    };

    template <class... Args>
    struct Typed final : Listener {
        explicit Typed(Delegate<Args...> listener) : delegate(std::move(listener)) {}
        const std::type_info& Takes() const override { return Signature<Args...>(); }
        bool Alive() const override { return static_cast<bool>(delegate); }
        bool Equals(const Listener& other) const override {
            const auto* typed = dynamic_cast<const Typed*>(&other);
            return typed && typed->delegate == delegate;
        }
        void Call(const void* arguments) const override {
            std::apply(delegate, *static_cast<const Arguments<Args...>*>(arguments));
        }

        Delegate<Args...> delegate;
    };

    using List = std::vector<std::shared_ptr<const Listener>>;

    static List Living(int id);
    static void Store(int id, List listeners);
    static void Add(int id, std::shared_ptr<const Listener> listener);
    static void Remove(int id, const Listener& listener);
    static bool Call(int id, const std::type_info& signature, const void* arguments);

    // A list is replaced, never changed, so a broadcast walks the one it began with and copies nothing.
    static inline std::map<int, std::shared_ptr<const List>> events;
};

// A call whose target and arguments are known only at run time.
struct Events {
    std::function<void(const std::any& target, std::span<const std::any> arguments)> info;
    std::any Target;
    int ParamCount = 0;

    void Trigger(std::span<const std::any> objList) const { info(Target, objList); }
};

}  // namespace game
