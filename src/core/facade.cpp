/*
 * Routes named notifications to responders and keeps data models by name. Each responder shares a
 * Line with the facade, and the notification map holds these lines, not the responders. Sending
 * copies the lines for a name under the lock, then delivers with the lock released. Removal takes
 * the line out of the map, then closes it and waits for other threads to leave the handler.
 */
#include "core/facade.h"

#include <fmt/core.h>

#include <algorithm>
#include <condition_variable>
#include <thread>

#include "base/ref.h"
#include "base/type_name.h"
#include "data/static_data_model.h"

namespace game {

// The facade's way to a responder, which outlives it and knows which threads are inside its handler.
class INoticeResponder::Line {
public:
    explicit Line(INoticeResponder& responder) : responder_(&responder) {}

    void Connect() {
        const std::lock_guard hold(guard_);
        // Looked up here and not in the constructor: a Line is made while the responder's base
        // class is being built, when the cast could not yet see the derived type.
        tracked_ = dynamic_cast<const Tracked*>(responder_);
        open_ = true;
    }

    // Shuts other threads out and waits for those inside. A delivery under way on the home thread still arrives.
    void Disconnect(bool destroyed) {
        std::unique_lock hold(guard_);
        open_ = false;
        if (destroyed) responder_ = nullptr;
        // The line is closed first, so the count can only fall. The wait gives up the guard, which
        // Leave needs. A handler on another thread must not remove its own responder, as it would
        // wait for itself.
        left_.wait(hold, [this] { return visitors_ == 0; });
    }

    bool Dead() const { return !responder_; }

    void Deliver(const INotification& note) {
        // Deliveries on the home thread are not counted as visitors, so a handler there can remove
        // its own responder without waiting for itself.
        if (std::this_thread::get_id() == home_) {
            if (responder_ && (!tracked_ || tracked_->Alive())) responder_->NotifyHandler(note);
        } else if (INoticeResponder* responder = Enter()) {
            // Leaves on every way out, also when the handler throws. Otherwise the count would
            // never return to zero and Disconnect would wait forever.
            const std::unique_ptr<Line, void (*)(Line*)> visit(this, [](Line* line) { line->Leave(); });
            responder->NotifyHandler(note);
        }
    }

private:
    INoticeResponder* Enter() {
        const std::lock_guard hold(guard_);
        // Adds 1 when open and 0 when closed. Test and count share one lock, so Disconnect cannot
        // come between them.
        visitors_ += open_;
        return open_ ? responder_ : nullptr;
    }

    void Leave() {
        const std::lock_guard hold(guard_);
        --visitors_;
        left_.notify_all();
    }

    // The thread that constructed the responder.
    const std::thread::id home_ = std::this_thread::get_id();
    std::mutex guard_;
    std::condition_variable left_;
    INoticeResponder* responder_;
    const Tracked* tracked_ = nullptr;
    bool open_ = false;
    int visitors_ = 0;
};

INoticeResponder::INoticeResponder() : line_(std::make_shared<Line>(*this)) {}
INoticeResponder::~INoticeResponder() { line_->Disconnect(true); }

Notification::Notification(std::string type, std::any body) : m_type(std::move(type)) {
    Notification::SetBody(std::move(body));
}

void Notification::SetBody(std::any body) {
    // A literal arrives in the std::any as a const char*, and BodyAs<std::string> would throw on
    // it. The pointer must not be null, since a string is built from it.
    const auto* literal = std::any_cast<const char*>(&body);
    m_body = literal ? std::any(std::string(*literal)) : std::move(body);
}

std::string Notification::ToString() const {
    // The type's name is the fallback; text and int bodies replace it with their value, so an int
    // 7 prints as "Body:7".
    std::string body = m_body.has_value() ? NameOf(m_body.type()) : "null";
    if (const auto* text = std::any_cast<std::string>(&m_body)) body = *text;
    if (const auto* number = std::any_cast<int>(&m_body)) body = std::to_string(*number);
    return fmt::format("Notification Type: {}\nBody:{}", m_type, body);
}

void Facade::SendNotification(std::string type, std::any body) {
    NotifyObserver(Notification(std::move(type), std::move(body)));
}

void Facade::NotifyObserver(const INotification& notification) {
    // Handlers run on this copy without the guard, so they may send, register or remove in turn;
    // the mutex is not recursive. A responder added meanwhile gets the next notification, not this
    // one.
    std::vector<Line> lines;
    {
        const std::lock_guard hold(notifyMapGuard_);
        if (const auto found = mNotifyMap.find(notification.Type()); found != mNotifyMap.end()) lines = found->second;
    }
    for (const Line& line : lines) line->Deliver(notification);
}

void Facade::RegisterResponder(INoticeResponder& responder) {
    std::erase_if(mResponderMap, [](const Line& line) { return line->Dead(); });
    if (!mResponderMap.insert(responder.line_).second) throw FacadeError("消息响应者已经被注册");
    const auto names = responder.NotificationList();
    // An empty list is accepted; only a missing one is an error.
    if (!names) throw FacadeError(NameOf(typeid(responder)) + ":没有初始化侦听列表");
    for (const std::string& name : *names) RegisterObserver(name, responder);
}

void Facade::RemoveResponder(INoticeResponder& responder) {
    // The list is asked for again, so it must still hold the names used at registration for all of
    // them to be removed.
    if (const auto names = responder.NotificationList()) {
        for (const std::string& name : *names) RemoveObserver(name, responder);
    }
    // Waits without holding notifyMapGuard_, because a handler still running may need it to send.
    if (mResponderMap.erase(responder.line_)) responder.line_->Disconnect(false);
}

void Facade::RegisterObserver(const std::string& name, INoticeResponder& responder) {
    // Opened before it enters the map; a closed line would drop a notification from another
    // thread.
    responder.line_->Connect();
    const std::lock_guard hold(notifyMapGuard_);
    std::vector<Line>& lines = mNotifyMap[name];
    std::erase_if(lines, [](const Line& line) { return line->Dead(); });
    if (std::ranges::count(lines, responder.line_) > 0) {
        throw FacadeError(fmt::format("通知侦听者:{} 在通知（{}）上被重复注册", NameOf(typeid(responder)), name));
    }
    lines.push_back(responder.line_);
}

void Facade::RemoveObserver(const std::string& name, INoticeResponder& responder) {
    const std::lock_guard hold(notifyMapGuard_);
    const auto found = mNotifyMap.find(name);
    if (found == mNotifyMap.end()) return;
    std::erase(found->second, responder.line_);
    if (found->second.empty()) mNotifyMap.erase(found);
}

void Facade::RegisterModel(const std::string& name, std::shared_ptr<Model> model) {
    if (!mModelMap.try_emplace(name, std::move(model)).second) {
        throw FacadeError("model:" + name + " has been registed!!");
    }
}

std::shared_ptr<Model> Facade::RetrieveModel(const std::string& name) const {
    const auto found = mModelMap.find(name);
    if (found == mModelMap.end()) throw FacadeError("你查找的model：" + name + "不存在");
    return found->second;
}

std::shared_ptr<AppFacade> AppFacade::Instance() {
    if (!_instance) _instance = std::make_shared<AppFacade>();
    return _instance;
}

// Drops only this reference: a caller that holds the pointer keeps the old facade. The next
// Instance call makes a new one with nothing registered.
void AppFacade::DestroyInstance() { _instance.reset(); }

// Once per facade, since a second call would register the same name and throw. It must come before
// the model is retrieved.
void AppFacade::RegisterModels() { RegisterModel(StaticDataModel::NAME, std::make_shared<StaticDataModel>()); }

}  // namespace game
