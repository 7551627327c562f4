#include "net/message.h"

namespace game {
namespace {

ByteArray Finished(ByteArray frame, const ByteArray& body) {
    frame.writeBytes(body.GetBuffer(), 0, body.Length());
    frame.SetPosition(0);
    return frame;
}

}  // namespace

ByteArray frame::OfRequest(const Message& request, int32_t order, int32_t checkConstant, int32_t timeStamp) {
    const ByteArray body = request.write();
    const auto length = static_cast<int32_t>(RequestHeader::kSize + body.Length());
    ByteArray frame;
    frame.writeInt(length);
    RequestHeader(CheckWord(length, order, checkConstant), request.getId(), timeStamp).writing(frame);
    return Finished(std::move(frame), body);
}

ByteArray frame::OfReply(const Message& reply) {
    const ByteArray body = reply.write();
    ByteArray frame;
    frame.writeInt(static_cast<int32_t>(sizeof(int32_t) + body.Length()));
    frame.writeInt(reply.getId());
    return Finished(std::move(frame), body);
}

}  // namespace game
