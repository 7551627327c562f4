/*
 * Turns what the socket reports into calls. OnSocket broadcasts connection events and passes
 * message bytes to OnMessage, which builds the message from its leading id, reads it and offers it
 * to the filed handlers; only one that nobody handles goes on to OnGlobalMessage. The hub listens
 * to its own broadcasts too, and answers an exception or a disconnect by going back to the login
 * scene.
 */
#include "net/data_parser.h"

#include "core/common.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "engine/scenes.h"
#include "net/messages/catalogue.h"
#include "net/network_manager.h"
#include "ui/ui_manager.h"

namespace game {

std::unique_ptr<Message> MessagePool::CreateMessage(int32_t id) const {
    auto message = CreateIncomingMessage(id);
    if (!message) Debugger::LogError("消息id={0}不存在！", id);
    return message;
}

void DataParser::RegisterNetListener() {
    EventManager::AddListener(Protocal::Connect, Delegate(this, &DataParser::OnConnect));
    EventManager::AddListener(Protocal::Exception, Delegate(this, &DataParser::OnException));
    EventManager::AddListener(Protocal::Disconnect, Delegate(this, &DataParser::OnDisconnect));
    Debugger::Log("注册网络监听成功！");
}

void DataParser::RemoveNetListener() {
    EventManager::RemoveListener(Protocal::Connect, Delegate(this, &DataParser::OnConnect));
    EventManager::RemoveListener(Protocal::Exception, Delegate(this, &DataParser::OnException));
    EventManager::RemoveListener(Protocal::Disconnect, Delegate(this, &DataParser::OnDisconnect));
}

void DataParser::Close() {
    events.clear();
    RemoveNetListener();
    IsShowDisconnectNetWork_Dialog = false;
    SetInstance(nullptr);
}

void DataParser::AddNetEvent(MessageType id, const MessageHandler& action) {
    events[id] -= action;
    events[id] += action;
}

void DataParser::RemoveNetEvent(MessageType id, const MessageHandler& action) {
    const auto filed = events.find(id);
    if (filed == events.end()) return;
    filed->second -= action;
    // An empty action clears the id whatever is still filed; otherwise the entry goes with its
    // last handler.
    if (action == MessageHandler() || !filed->second) events.erase(filed);
}

bool DataParser::RunNetEvent(Message& msg) {
    const auto filed = events.find(msg.enumSCId());
    // An entry can be left without live handlers when their owners are destroyed. It counts as
    // none, so that the message still reaches the global handler.
    if (filed == events.end() || !filed->second) return false;
    filed->second(msg);
    return true;
}

void DataParser::OnSocket(int code, ByteArray& data) {
    if (code == Protocal::Message) return OnMessage(data);
    EventManager::Brocast(code);
}

void DataParser::OnMessage(ByteArray& data) {
    const int32_t id = data.readInt();
    const std::unique_ptr<Message> msg = MessagePool::Instance().CreateMessage(id);
    if (!msg) return;
    msg->read(data);
    // The message has copied its fields out by now, so the buffer can go before the handlers run.
    data.dispose();
    Debugger::Log(fmt::format("接收网络消息！cmd_Id{},,{}", id, ToString(msg->enumSCId())));
    if (!RunNetEvent(*msg)) OnGlobalMessage(*msg);
}

void DataParser::SendCGReqHeartMessage() { Common::networkManager->SendMessage(CGReqHeartMessage(AppData::runTs())); }

void DataParser::OnConnect() { Debugger::Log("网络连接成功！"); }

void DataParser::OnException() {
    Debugger::Log("异常断线！");
    DisconnectNetWork();
}

void DataParser::OnDisconnect() {
    Debugger::Log("连接中断，或者被踢掉！");
    DisconnectNetWork();
}

void DataParser::DisconnectNetWork() {
    constexpr float kQuietSeconds = 0.15f;
    constexpr int kEveryLock = 1'000'000;

    const Ref<UIManager> pages = Common::uiManager;
    if (pages) pages->unlockEvent(kEveryLock);
    if (pages) pages->closeProcess();
    // Later reports of the same loss stop here, so the toast and the scene change happen once. The
    // locks and the process display are released each time.
    if (std::exchange(IsShowDisconnectNetWork_Dialog, true)) return;
    AppData::heartStartFlag = false;
    if (pages) pages->showToast("网络已断开，马上为您重新登陆连接！");
    if (pages) pages->GetNode().Destroy();
    Scenes::Load("login");
    // The flag is static and the callback captures nothing, so it does not depend on this instance
    // still being there.
    Common::act->DelayToInvokeNoGcDo([] { IsShowDisconnectNetWork_Dialog = false; }, kQuietSeconds, {});
}

}  // namespace game
