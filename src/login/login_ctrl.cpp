/*
 * Runs the login as a chain in which each reply handler starts the next step. Web replies go
 * through Read, socket replies through OnMessage, and the steps hand data on through members and
 * AppData: the guest login's token becomes the name sent over the socket. A call that fails ends
 * in Fail, whose popup starts again from the guest login, while a refusal by the server ends in
 * Refuse, with a toast and no retry.
 */
#include "login/login_ctrl.h"

#include "ads/ad_main.h"
#include "ads/sdk_manager.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "login/net_failed_ctrl.h"
#include "net/data_parser.h"
#include "net/network_manager.h"

namespace game {
namespace {

constexpr const char* kTemplate = "Login/Prefabs/LoginView";
constexpr int kMostTimeRetries = 3;
constexpr float kReconnectPause = 1;

// An app at least as new as the server list's version plays on the second kind of server.
constexpr int kLiveServer = 1, kTestServer = 4;

// A value without an enumerator falls back to its digits, so an unnamed reason 99 is shown as
// "99".
std::string ReasonName(uint8_t reason) {
    const std::string_view name = EnumName(ELoginFailedReason{reason});
    return name.empty() ? std::to_string(reason) : std::string(name);
}

}  // namespace

void LoginView::Bind(AutoFindWidget& widgets) {
    widgets.Find(title_lbl, "@_lbl_title");
    widgets.Find(test_obj, "@_obj_test");
    widgets.Find(UserName_input, "@_input_UserName");
    popupList = widgets.MyGetComponentByName<Sprite>("PopList")->GetNode().Get<PopupList>();
}

void LoginCtrl::OpenUI() {
    Common::uiManager->OpenUI(kTemplate, UIFormType::Normal, UIFormShowMode::DestoryOther,
                              UIFormLucenyType::ImPenetrable);
}

void LoginCtrl::FetchAhead() { Common::uiManager->FetchTemplate(kTemplate); }

void LoginCtrl::InitViewValue() {
    setActive(model.test_obj, false);
    Common::uiManager->FetchAhead("LoadingView");  // which follows a login
    // The flag is static, so it outlives the page: the first showing in a run of the app logs in
    // at once, and a later one takes the path below.
    if (!std::exchange(shownBefore_, true)) return NetFailedDialog();

    // The connection was lost. A server that hangs up on everyone is not to be hammered.
    Common::uiManager->lockEvent(1);
    // The pause holds an event lock, which must be given back here before the login goes on.
    const auto logInAgain = [this] {
        Common::uiManager->unlockEvent(1);
        NetFailedDialog();
    };
    Common::act->DelayToInvokeNoGcDo({this, logInAgain}, kReconnectPause);
}

void LoginCtrl::Close() {
    EventManager::RemoveListener(Protocal::Connect, nullptr);
    EventManager::RemoveListener(Protocal::ConnectFailed, nullptr);
}

void LoginCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_enter") enterGame();
}

// The name has to reach AppData before the request goes out, because SendGuestLogin reads the
// device id from there and not from _userName.
void LoginCtrl::enterGame() {
    _userName = model.UserName_input->Value();
    if (_userName.empty()) return showToast("用户名不能为空!");
    Utils::SetString("userName", _userName);
    AppData::SetUserName(_userName);
    SendGuestLogin();
}

// This is also the action behind the retry popup, so each retry tests the network afresh, and the
// popup opens again while there is none.
void LoginCtrl::NetFailedDialog() { Utils::NetAvailable() ? SendGuestLogin() : OfferRetry(HttpConst::HTTPERROR); }

void LoginCtrl::OfferRetry(const std::string& errorCode) {
    EnterPageView("NetFailedView", NetFaildParm{errorCode, {this, &LoginCtrl::NetFailedDialog}});
}

void LoginCtrl::Fail(const std::string& errorCode) {
    OfferRetry(errorCode);
    closeProcess();
}

void LoginCtrl::Refuse(std::string_view toast) {
    showToast(toast);
    closeProcess();
}

// The argument is either the text of a reply or one of HttpConst's error words. The word is passed
// on as it is, because the popup picks its title by it.
bool LoginCtrl::CheckResultIsOk(const std::string& result) {
    if (HttpConst::IsFailure(result)) Fail(result);
    return !HttpConst::IsFailure(result);
}

// Nothing when the call has failed or its reply cannot be read; the player has then been offered a retry.
template <class Reply>
std::optional<Reply> LoginCtrl::Read(const std::string& result) {
    // Fail runs once on either bad path: CheckResultIsOk calls it for an error word, and the catch
    // for a reply that does not parse. Handlers therefore just return on an empty result, without
    // closing the process display or opening a popup themselves.
    try {
        if (CheckResultIsOk(result)) return Reply::Parse(result);
    } catch (const std::runtime_error&) {
        Fail(HttpConst::HTTPERROR);
    }
    Debugger::Log("数据错误！");
    return {};
}

void LoginCtrl::SendGuestLogin() {
    // The display stays up across the whole chain. Fail, Refuse or the successful role login
    // closes it, so a new way out of the chain has to close it too.
    showProcess();
    // The query is built anew for each sending, so a resend after a clock error carries the
    // corrected time.
    const HttpForm query{{"game_id", std::to_string(GameConst::game_id)},
                         {"device_id", AppData::UserName()},
                         {"channel_id", "0"},
                         {"channel_sub", "0"},
                         {"time", std::to_string(AppData::ServerTimeNow())}};
    SendHttpMessage(HttpConst::WithQuery(HttpConst::GuestLoginUrl(), query), {this, &LoginCtrl::OnHttpGuestLogin},
                    false, true);
}

void LoginCtrl::OnHttpGuestLogin(const std::string& result) {
    const auto reply = Read<HSCGuestLoginMsg>(result);
    // The counter is compared before it is raised: it lets resends through at 0, 1 and 2 and stops
    // at 3, which makes four requests in all. It is raised only for a clock error, since the tests
    // before it cut the expression short.
    if (reply && reply->error == "CHECK_TIME_ERROR" && timeRetries_++ < kMostTimeRetries) {
        closeProcess();
        return SendGuestLogin();  // reading the reply has set the clock
    }
    // Every outcome but a resend passes here, so the next login has its full number of retries
    // again.
    timeRetries_ = 0;
    if (!reply) return;
    if (reply->code != 0) return Refuse(reply->error);
    // The token must be stored before the server list is asked for, as that request reads it from
    // AppData.
    AppData::token = reply->token;
    AppData::user_id = reply->user_id;
    SendHttpGetServerList();
    AdMain::Instance().InitAd();
}

void LoginCtrl::SendHttpGetServerList() {
    const HttpForm query{{"game_id", std::to_string(GameConst::game_id)}, {"token", AppData::token}};
    SendHttpMessage(HttpConst::WithQuery(HttpConst::GetServerListUrl(), query), {this, &LoginCtrl::OnHttpGetServerList},
                    false, false);
}

void LoginCtrl::OnHttpGetServerList(const std::string& result) {
    const auto reply = Read<HSCResServerListMsg>(result);
    if (!reply) return;
    Debugger::Log("返回的结果：" + result);
    ser_list_msg = *reply;

    // Equal versions count as new enough: the comparison is then false, and a server of type 4 is
    // wanted. The first server of the wanted type is taken.
    const int wanted = AppConst::packageVersion() < reply->client_ver ? kLiveServer : kTestServer;
    const auto server = std::ranges::find(reply->server_list, wanted, &SeverInfo::type);
    if (server == reply->server_list.end()) return Refuse("没有找到服务器");
    // All of this is set before connecting, because the user login message is put together only
    // when the Connect event arrives.
    _serverId = server->id;
    _userName = AppData::token;
    AppConst::SocketAddress = server->host;
    AppConst::SocketPort = server->port;
    sendSocketConnect();
}

void LoginCtrl::SendTestHttpGetServerList() {
    showProcess();
    SendHttpMessage(HttpConst::GetTestServerListUrl(), {this, &LoginCtrl::OnHttpTestGetServerList}, true, false);
}

void LoginCtrl::OnHttpTestGetServerList(const std::string& result) {
    const auto reply = Read<HSCResServerListMsg>(result);
    if (!reply) return;
    closeProcess();
    Debugger::Log("返回的结果：" + result);
    // Each match is added and also made the list's value, so the last test server is the one left
    // showing.
    for (const SeverInfo& server : reply->server_list) {
        if (server.type != kTestServer) continue;
        model.popupList->AddItem(server.name);
        model.popupList->SetValue(server.name);
    }
}

void LoginCtrl::sendSocketConnect() {
    // A retry comes through here again with the same controller. Without the removal the listener
    // would be filed twice, and one Connect event would send the user login twice.
    const auto listenOnce = [](int code, const Delegate<>& listener) {
        EventManager::RemoveListener(code, listener);
        EventManager::AddListener(code, listener);
    };
    listenOnce(Protocal::Connect, {this, &LoginCtrl::sendCGReqUserLoginMessage});
    listenOnce(Protocal::ConnectFailed, {this, &LoginCtrl::OnConnectFailed});
    Common::networkManager->SendConnect();
}

void LoginCtrl::OnConnectFailed() { Fail(HttpConst::HTTPERROR); }

void LoginCtrl::sendCGReqUserLoginMessage() {
    const MessageHandler handler(this, &LoginCtrl::OnMessage);
    // The handlers are filed before the request is sent, so that a reply finds them. Success is
    // among them already, because one that comes with no role list before it is what marks a new
    // role.
    Common::dataParser->AddNetEvent(MessageType::GCResLoginFailedMessage, handler);
    Common::dataParser->AddNetEvent(MessageType::GCResRoleLoginSuccessMessage, handler);
    sendSocket(CGReqUserLoginMessage(_userName, _platformId, _osType, _serverId, _adSource, _adultType),
               MessageType::GCResRoleListMessage, handler);
}

void LoginCtrl::OnMessage(Message& msg) {
    switch (msg.enumSCId()) {
        case MessageType::GCResRoleListMessage:
            isNewRole = false;
            return SendCGReqRoleLoginMessage(msg.As<GCResRoleListMessage>());
        case MessageType::GCResLoginFailedMessage:
            return Refuse(text::Format("ResLoginFailed:<{0}>", ReasonName(msg.As<GCResLoginFailedMessage>().reason)));
        case MessageType::GCResRoleLoginSuccessMessage:
            return BusiGCResRoleLoginSuccessMessage(msg.As<GCResRoleLoginSuccessMessage>());
        default: return;
    }
}

void LoginCtrl::SendCGReqRoleLoginMessage(const GCResRoleListMessage& msg) {
    // The first role is the one that logs in. An empty list has no front to read, so it is treated
    // like a failed call.
    if (msg.roleInfos.empty()) return Fail(HttpConst::HTTPERROR);
    sendSocket(CGReqRoleLoginMessage(msg.roleInfos.front().roleId), MessageType::GCResRoleLoginSuccessMessage,
               {this, &LoginCtrl::OnMessage});
}

void LoginCtrl::BusiGCResRoleLoginSuccessMessage(const GCResRoleLoginSuccessMessage& msg) {
    // Still true only if no role list has arrived since the app started, so a registration is not
    // reported for a returning player.
    if (isNewRole) {
        SDKManager::TrackingRegister(AppData::user_id);
        InstallAttribution::ReportRegister();
    }
    closeProcess();
    EnterPageView("LoadingView", msg);
    SDKManager::TrackingLogin(AppData::user_id);
}

}  // namespace game
