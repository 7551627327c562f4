// The message hub. A message goes to the handlers filed for its id, or else to the global one that keeps AppData.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/delegate.h"
#include "core/singleton.h"
#include "net/messages/common.h"

namespace game {

struct SCResRoleAttrChangeMessage;

// The message lives for the call; copy what is to be kept.
using MessageHandler = Delegate<Message&>;

class MessagePool : public Singleton<MessagePool> {
public:
    // An unknown id is logged and gives null.
    std::unique_ptr<Message> CreateMessage(int32_t id) const;
};

class DataParser : public Singleton<DataParser> {
public:
    enum class ItemChangeType { Add, Change, Remove };

    // Set for a moment after a lost connection, which usually reports itself more than once.
    static inline bool IsShowDisconnectNetWork_Dialog = false;

    // A handler is filed once for an id; filing it again moves it to the end. It stays until it is removed or its
    // owner is destroyed.
    void AddNetEvent(MessageType id, const MessageHandler& action);
    // Without an action, removes every handler of the id.
    void RemoveNetEvent(MessageType id, const MessageHandler& action = {});
    // False when no handler is filed.
    bool RunNetEvent(Message& msg);

    // Told of each refusal, after its toast. It does not say which request it answers.
    Multicast<> onRefusal;

    void OnSocket(int code, ByteArray& data);
    void OnMessage(ByteArray& data);
    void OnGlobalMessage(const Message& msg);
    void UpdateroleAttrChange(const SCResRoleAttrChangeMessage& msg);
    void UpdateItemChange(const std::vector<ItemInfo>& items, ItemChangeType type);

    // Gives up the connection, and starts again from the login scene.
    void DisconnectNetWork();
    void SendCGReqHeartMessage();

    void RegisterNetListener();
    void RemoveNetListener();
    void Close();

private:
    void newInstance() override { RegisterNetListener(); }
    void OnConnect();
    void OnException();
    void OnDisconnect();

    std::map<MessageType, Multicast<Message&>> events;
};

}  // namespace game
