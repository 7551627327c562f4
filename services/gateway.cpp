/*
 * Takes each frame through the order check, decoding and either login or the rules, and sends back
 * the replies or a prompt with the reason for refusal. A connection first names its user, then
 * logs in that user's role, which enters it in online_; from then on its requests go to Play.
 * Roles are loaded from the store for each request and saved before the reply is sent, so no role
 * is kept in memory between requests. Snapshot and EditRole work on the latest role outside any
 * request.
 */
#include "services/gateway.h"

#include <fmt/core.h>

#include "base/clock.h"
#include "net/messages/catalogue.h"
#include "net/messages/login/login.h"
#include "net/messages/prompt/prompt.h"
#include "services/rules/turn.h"
#include "services/secrets.h"

namespace services {
namespace {

constexpr size_t kRequestIdsKept = 1000;

int32_t Now() { return static_cast<int32_t>(Clock::UnixSeconds()); }

Replies Only(auto message) {
    Replies replies;
    replies.Add(std::move(message));
    return replies;
}

Replies Prompt(const char* reason) { return Only(SCResPromptMessage(0, reason, std::vector<std::string>())); }
Replies LoginFailed() { return Only(GCResLoginFailedMessage(ELoginFailedReason::INVALID)); }

// The body must be exactly the request's fields.
std::unique_ptr<Message> ReadRequest(int32_t id, ByteArray& body) try {
    std::unique_ptr<Message> request = CreateRequest(id);
    // An id that CreateRequest does not know gets the same refusal as a malformed body.
    Require(request != nullptr, kBadRequest);
    request->read(body);
    Require(!body.Overran() && body.BytesAvailable() == 0, kBadRequest);
    return request;
} catch (const WireError&) {
    throw Refusal(kBadRequest);
}

}  // namespace

Gateway::Gateway(const Tables& tables, Store& store, int32_t checkConstant)
    : tables_(tables), store_(store), checkConstant_(checkConstant), startedAt_(Clock::Steady()) {}

void Gateway::OnFrame(Peer& peer, ByteArray frame) {
    frame::RequestHeader header;
    // Moves the frame's reading position on to the body, where ReadRequest continues.
    header.read(frame);
    // The client's counter runs on from its earlier connections, so the first frame can only be believed.
    const int32_t order = frame::CheckWord(static_cast<int32_t>(frame.Length()), header.checkWord, checkConstant_);
    if (order != peer.nextOrder_.value_or(order)) return peer.HangUp();
    peer.nextOrder_ = frame::NextOrder(order);

    // Noted before anything can refuse the request, so refused ones are listed too.
    requestIds.push_back(header.messageId);
    if (requestIds.size() > kRequestIdsKept) requestIds.pop_front();
    try {
        // Stands before Answer, so that a request refused on demand changes nothing.
        RefuseIfAsked(peer, header.messageId);
        peer.Send(Answer(peer, *ReadRequest(header.messageId, frame)));
    } catch (const Refusal& refusal) {
        // The text of a Refusal is shown to the client; that of any other exception goes only to
        // stderr.
        peer.Send(Prompt(refusal.what()));
    } catch (const std::exception& error) {
        fmt::print(stderr, "game server: request {} failed: {}\n", header.messageId, error.what());
        peer.Send(Prompt("服务器开小差了，请稍后再试"));
    }
}

void Gateway::OnGone(Peer& peer) {
    // A peer that a later login has replaced is no longer online, so its going leaves the
    // newcomer's entry alone.
    if (IsOnline(peer)) online_.erase(*peer.userId_);
}

bool Gateway::IsOnline(const Peer& peer) const {
    const auto found = online_.find(peer.userId_.value_or(0));
    // The user may be online through another connection, so the entry must also point to this
    // peer.
    return found != online_.end() && found->second == &peer;
}

void Gateway::RefuseIfAsked(const Peer& peer, int32_t requestId) {
    const bool ordinary = IsOnline(peer) && requestId != CGReqHeartMessage::kId;
    // Unset, refuseNext equals neither 0 nor any id, and nothing is refused. At 0 it hits the next
    // request of a logged-in peer that is not a heartbeat; any other value hits only that id, even
    // before login. It works once.
    if (refuseNext == 0 ? !ordinary : refuseNext != requestId) return;
    refuseNext.reset();
    throw Refusal("服务器繁忙，请稍后再试");
}

Replies Gateway::Answer(Peer& peer, const Message& request) {
    if (IsOnline(peer)) {
        // Play changes a copy, so when it throws, the stored role stays as it was.
        Role role = store_.Load(*peer.userId_).value();
        Replies replies = Play(tables_, role, request, Now());
        store_.Save(role);
        if (request.getId() == CGReqHeartMessage::kId) AddHeartbeat(replies);
        return replies;
    }
    if (const auto* login = dynamic_cast<const CGReqUserLoginMessage*>(&request)) {
        return LogInUser(peer, login->userName, login->adSource);
    }
    const auto* login = dynamic_cast<const CGReqRoleLoginMessage*>(&request);
    Require(login && peer.userId_, "请先登录");
    // A role is stored under its user's id, so a connection can log in only the role of the user
    // it has named.
    return login->roleId == peer.userId_ ? LogInRole(peer, store_.Load(login->roleId).value()) : LoginFailed();
}

Replies Gateway::LogInUser(Peer& peer, const std::string& token, const std::string& adSource) {
    peer.userId_ = store_.UserOf(token, Now());
    if (!peer.userId_) return LoginFailed();
    // A known user gets a list of one role and must still send the role login. A new user gets a
    // role and is logged in at once.
    if (const std::optional<Role> known = store_.Load(*peer.userId_)) {
        return Only(
            GCResRoleListMessage(std::vector{RoleInfo(known->id, known->name, known->topLevel, known->lastLoginAt)}));
    }
    // A run on the virtual clock must come out the same every time.
    Role role = NewRole(tables_, *peer.userId_, Clock::IsVirtual() ? *peer.userId_ : RandomNumber(), Now());
    role.adSource = adSource;
    if (prepareNewRole) prepareNewRole(role);
    return LogInRole(peer, std::move(role));
}

Replies Gateway::LogInRole(Peer& peer, Role role) {
    Arrive(tables_, role, Now());
    store_.Save(role);
    // The entry changes hands before the earlier peer hangs up, because OnGone would otherwise
    // erase it. With no earlier peer, the new entry starts out null.
    if (Peer* earlier = std::exchange(online_[role.id], &peer)) {
        earlier->Send(Only(GCResSubstituteMessage("127.0.0.1")));
        earlier->HangUp();
    }
    Replies replies = Only(GCResRoleLoginSuccessMessage(role.id));
    AddHeartbeat(replies);
    return replies;
}

void Gateway::AddHeartbeat(Replies& replies) const {
    const int64_t now = Clock::UnixMilliseconds();
    // Milliseconds since the gateway was made, kept to 31 bits: after 2147483647, about 24.8 days,
    // it starts again at 0.
    const auto running = static_cast<int64_t>((Clock::Steady() - startedAt_) * 1000);
    replies.Add(GCResHeartMessage(now / 1000, now % 1000, running & INT32_MAX, 0));
}

Role Gateway::LatestRole() {
    const std::optional<int64_t> id = store_.LatestRoleId();
    if (!id) throw std::logic_error("no role has logged in yet");
    return store_.Load(*id).value();
}

Role Gateway::Snapshot() {
    Role role = LatestRole();
    const auto nothing = [](Role&) {};
    // An empty edit runs the role through Change at the present time. The result stays in this
    // copy: it is not saved, and the pushes are dropped.
    if (online_.contains(role.id)) Change(tables_, role, nothing, Now());
    return role;
}

void Gateway::EditRole(const std::function<void(Role&)>& edit) {
    Role role = LatestRole();
    const auto online = online_.find(role.id);
    if (online == online_.end()) {
        edit(role);
        return store_.Save(role);
    }
    // An online client has to learn of the edit, so it goes through Change, which gives the pushes
    // to send once the role is saved.
    const Replies pushes = Change(tables_, role, edit, Now());
    store_.Save(role);
    online->second->Send(pushes);
}

}  // namespace services
