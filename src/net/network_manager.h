// The game's way out: frames messages for the game server, hands its events to the main thread, and calls the web API.
#pragma once

#include <memory>
#include <string>

#include "core/common.h"
#include "core/facade.h"
#include "net/http_manager.h"
#include "net/message.h"
#include "net/socket_client.h"

namespace game {

// The body of a "DispatchMessage" notification.
struct SocketEvent {
    int code;  // of Protocal
    std::shared_ptr<ByteArray> data;
};

class NetworkManager : public Manager {
public:
    void Init() { socket.OnRegister(); }
    void OnInit() {}
    void Unload() {}

    void SendConnect() { socket.SendConnect(); }
    void SendMessage(const Message& msg);
    void CloseSocket() { socket.Close(); }

    // The queue of socket events; safe on any thread.
    static void AddEvent(int code, ByteArray data);
    static void DropEvents();

    // A POST repeats the query's parameters as its form.
    void SendHttpMessage(std::string url, HttpCallback func, bool IsGetRequeset, bool isSign);
    // Appends the MD5 of the sorted query and the secret. An address without a query stays as it is.
    static void signUrl(std::string& url);

protected:
    void OnCreate() override { Init(); }
    void OnFrame() override;
    void OnDestroy() override;

private:
    static inline int32_t _order = 0;  // counts the frames of the whole run, across connections
    SocketClient socket;
};

// Passes the socket events from the facade to the message hub.
class SocketCommand : public INoticeResponder {
public:
    NoticeList NotificationList() const override;
    void NotifyHandler(const INotification& note) override;
};

}  // namespace game
