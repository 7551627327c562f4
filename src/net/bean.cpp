/*
 * Holds the parts of record reading and writing that need no field types; the fields themselves go
 * through the virtual reading and writing.
 */
#include "net/bean.h"

#include <fmt/core.h>

#include "net/messages/catalogue.h"

namespace game {

ByteArray Bean::write() const {
    ByteArray data;
    writing(data);
    data.SetPosition(0);
    return data;
}

std::unique_ptr<Bean> Bean::readBean(ByteArray& data, std::string_view className) {
    std::unique_ptr<Bean> record = CreateRecord(className);
    if (!record) throw WireError(fmt::format("there is no record named {}", className));
    readBean(data, *record);
    return record;
}

void Bean::writeBean(ByteArray& data, const Bean* record) {
    if (record) record->writing(data);
}

ByteArray Bean::readBytes(ByteArray& data) {
    const int32_t length = data.readInt();
    // Tested first, because the copy below would run past the end and fill up with 0xFF bytes.
    if (length > data.BytesAvailable()) throw WireError("a run of bytes is longer than what is left");
    ByteArray bytes;
    data.readBytes(bytes, 0, length);
    return bytes;
}

void wire::WriteCount(ByteArray& data, size_t count) {
    // The count is a signed 16-bit word: 32767 fits, but 32768 would be read back as -32768, an
    // empty list.
    if (count > INT16_MAX) throw WireError(fmt::format("a list of {} elements is too long to write", count));
    data.writeShort(static_cast<int32_t>(count));
}

}  // namespace game
