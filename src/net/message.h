// The base of every socket message, and the frames that carry messages either way.
#pragma once

#include "net/bean.h"
#include "net/messages/message_type.h"

namespace game {

// A request id is module * 1000 + 100 + n; that of a reply or push is module * 1000 + 200 + n.
class Message : public Bean {
public:
    virtual int32_t getId() const { return 0; }
    MessageType enumSCId() const { return static_cast<MessageType>(getId()); }

    // The message as its own class; throws std::bad_cast for another.
    template <class T>
    T& As() {
        return dynamic_cast<T&>(*this);
    }
    template <class T>
    const T& As() const {
        return dynamic_cast<const T&>(*this);
    }
};

template <class T, int32_t Id>
struct MessageOf : Record<T, Message> {
    static constexpr int32_t kId = Id;
    int32_t getId() const final { return Id; }
};

// Every frame opens with the number of bytes that follow that word.
namespace frame {

inline constexpr int32_t kLengthSize = 4;

// What a request carries between its length and its body.
struct RequestHeader : Record<RequestHeader> {
    static constexpr int32_t kSize = 12;

    int32_t checkWord = 0;
    int32_t messageId = 0;
    int32_t timeStamp = 0;
    LAYOUT(RequestHeader, checkWord, messageId, timeStamp)
};

// `order` counts the sender's frames. Given a check word in its place, this gives the order back.
constexpr int32_t CheckWord(int32_t length, int32_t order, int32_t checkConstant) {
    return length ^ order ^ checkConstant;
}

// The counter wraps around.
constexpr int32_t NextOrder(int32_t order) { return static_cast<int32_t>(static_cast<uint32_t>(order) + 1); }

// Client to server: length, RequestHeader, body.
ByteArray OfRequest(const Message& request, int32_t order, int32_t checkConstant, int32_t timeStamp);
// Server to client: length, message id, body.
ByteArray OfReply(const Message& reply);

}  // namespace frame
}  // namespace game
