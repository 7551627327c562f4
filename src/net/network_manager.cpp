/*
 * Joins the game to its server in both directions. AddEvent queues what the socket reports,
 * OnFrame sends it on as DISPATCH_MESSAGE notifications, and SocketCommand hands each to the data
 * parser. Outgoing messages are framed with a running order number that advances with each one.
 * HTTP requests go a separate way, with optional signing. The queue is shared by the whole file
 * and guarded by eventsLock, while the order number belongs to the manager.
 */
#include "net/network_manager.h"

#include <deque>
#include <mutex>

#include "base/clock.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "core/settings.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "net/data_parser.h"

namespace game {
namespace {

struct PostedEvent {
    SocketEvent event;
    double time;
};

std::mutex eventsLock;
std::deque<PostedEvent> sEvents;

// Gives up the lock before the event is handled, so a handler may itself post or drop events
// without a deadlock.
std::optional<SocketEvent> TakeEventPostedBefore(double time) {
    const std::scoped_lock lock(eventsLock);
    if (sEvents.empty() || sEvents.front().time >= time) return {};
    const SocketEvent event = sEvents.front().event;
    sEvents.pop_front();
    return event;
}

// Each "key=value" as it stands in the address.
std::vector<std::string> ParametersOf(std::string_view url) {
    const size_t mark = url.find('?');
    return mark == url.npos ? std::vector<std::string>() : text::Split(url.substr(mark + 1), '&');
}

std::string_view KeyOf(std::string_view parameter) { return parameter.substr(0, parameter.find('=')); }

HttpForm FormOf(std::string_view url) {
    HttpForm form;
    for (const std::string& parameter : ParametersOf(url)) {
        const std::string_view key = KeyOf(parameter);
        // Without a '=' the key is the whole parameter, and it is left out. "a=" is kept with an
        // empty value, and "a=b=c" gives the key "a" and the value "b=c".
        if (key == parameter) continue;
        form.emplace_back(text::PercentDecode(key), text::PercentDecode(parameter.substr(key.size() + 1)));
    }
    return form;
}

// Makes a copy for the log: "h?a=1&token=x" becomes "h?a=1&token=***".
std::string WithTokenMasked(const std::string& url) {
    std::vector<std::string> parameters = ParametersOf(url);
    if (parameters.empty()) return url;
    for (std::string& parameter : parameters) {
        if (KeyOf(parameter) == "token") parameter = "token=***";
    }
    return url.substr(0, url.find('?') + 1) + text::Join(parameters, "&");
}

}  // namespace

void NetworkManager::SendMessage(const Message& msg) {
    // The message is dropped, not queued, and uses up no order number.
    if (!Utils::NetAvailable()) return Common::dataParser->DisconnectNetWork();
    // Widened to 64 bits so that adding 1 cannot overflow.
    const auto timeStamp = static_cast<int32_t>(int64_t{AppData::ServerTimeNow()} + 1);
    ByteArray framed = frame::OfRequest(msg, _order, Settings::Current().checkConstant, timeStamp);
    _order = frame::NextOrder(_order);
    socket.SendMessage(std::move(framed));
}

void NetworkManager::AddEvent(int code, ByteArray data) {
    SocketEvent event{code, std::make_shared<ByteArray>(std::move(data))};
    const std::scoped_lock lock(eventsLock);
    // The time is read under the lock, which keeps the queue in order of time, so looking at its
    // front is enough.
    sEvents.push_back({std::move(event), Clock::Steady()});
}

void NetworkManager::DropEvents() {
    const std::scoped_lock lock(eventsLock);
    sEvents.clear();
}

// What arrives from now on waits for the next frame, so that a busy server cannot keep this one from ending.
void NetworkManager::OnFrame() {
    const double now = Clock::Steady();
    while (const auto event = TakeEventPostedBefore(now)) {
        Guarded([&] { facade()->SendNotification(NotiConst::DISPATCH_MESSAGE, *event); });
    }
}

void NetworkManager::OnDestroy() {
    // The socket goes first, so that events posted during its removal are dropped as well.
    socket.OnRemove();
    DropEvents();
    _order = 0;
    Debugger::Log("~NetworkManager was destroy");
}

void NetworkManager::SendHttpMessage(std::string url, HttpCallback func, bool IsGetRequeset, bool isSign) {
    Debugger::LogWarning("发送url=" + WithTokenMasked(url));
    // Comes after the log line, which therefore has no signature, and before FormOf, so that the
    // form includes it.
    if (isSign) signUrl(url);
    Common::httpManager->CreateHttpRequest(url, std::move(func), game::HttpManager::DEFALT_TIMEOUT,
                                           IsGetRequeset ? std::nullopt : std::optional(FormOf(url)));
}

void NetworkManager::signUrl(std::string& url) {
    std::vector<std::string> parameters = ParametersOf(url);
    if (parameters.empty()) return;
    // Sorts a copy, and the address keeps its own order. "b=2&a=1" is hashed as "a=1&b=2", then
    // "|" and the secret. Being stable, the sort leaves repeated keys in the order given.
    std::ranges::stable_sort(parameters, {}, KeyOf);
    url += "&sign=" + Utils::md5(text::Join(parameters, "&") + "|" + GameConst::client_secret());
}

INoticeResponder::NoticeList SocketCommand::NotificationList() const {
    return std::vector<std::string>{NotiConst::DISPATCH_MESSAGE};
}

void SocketCommand::NotifyHandler(const INotification& note) {
    if (!note.Body().has_value()) return;
    const auto& event = note.BodyAs<SocketEvent>();
    Common::dataParser->OnSocket(event.code, *event.data);
}

}  // namespace game
