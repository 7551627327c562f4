/*
 * Reads and writes big-endian values at a single cursor that both directions share. Numbers and
 * byte runs are read through readByte, which makes up bytes past the end and sets a flag, while
 * strings are checked first and throw. Writes end in Write, which overwrites in place and grows
 * the buffer as needed.
 */
#include "net/byte_array.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>

#include "base/utf8.h"

namespace game {

ByteArray::ByteArray(Bytes stream, int64_t position) : bytes_(std::move(stream)) { SetPosition(position); }

void ByteArray::SetPosition(int64_t position) {
    // A position past the end is allowed. BytesAvailable is then negative, and the next write
    // grows the buffer to reach it.
    if (position < 0) throw WireError("a buffer position cannot be negative");
    position_ = position;
}

const Bytes& ByteArray::GetBuffer() const {
    if (disposed_) throw WireError("the buffer has been disposed");
    return bytes_;
}

uint8_t ByteArray::readByte() {
    if (BytesAvailable() > 0) return bytes_[position_++];
    // The cursor stays where it is, so a number cut short is padded: readShort with only 0x12 left
    // gives 0x12FF.
    overran_ = true;
    return 0xFF;
}

uint64_t ByteArray::ReadNumber(int width) {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = value << 8 | readByte();
    return value;
}

float ByteArray::readFloat() { return std::bit_cast<float>(readInt()); }
double ByteArray::readDouble() { return std::bit_cast<double>(readLong()); }

std::string ByteArray::readUTFBytes(int32_t length) {
    if (length == 0) return {};
    if (length < 0 || length > BytesAvailable()) {
        throw WireError(fmt::format("a string of {} bytes where {} are left", length, BytesAvailable()));
    }
    const std::string_view text = AsText(bytes_).substr(position_, length);
    // The cursor moves before the text is checked, so a string refused for its encoding has still
    // been passed over.
    position_ += length;
    if (!utf8::IsValid(text)) throw WireError("a string is not valid UTF-8");
    return std::string(text);
}

void ByteArray::readBytes(ByteArray& destination, int64_t offset, int64_t length) {
    if (length == 0) length = BytesAvailable();
    const int64_t cursor = destination.Position();
    // The other buffer's cursor is only borrowed. Bean::readBytes relies on getting it back at 0,
    // ready to read what was copied.
    destination.SetPosition(offset);
    for (int64_t i = 0; i < length; ++i) destination.writeByte(readByte());
    destination.SetPosition(cursor);
}

int64_t ByteArray::readBytes(std::span<uint8_t> destination, int64_t offset, int64_t length) {
    if (offset < 0 || length < 0 || length > std::ssize(destination) - offset) {
        throw WireError("the bytes asked for do not fit the array");
    }
    // The lower bound matters when the cursor is past the end and the available count is negative.
    // Reading no more than there is also leaves the overrun flag alone.
    const int64_t count = std::clamp<int64_t>(BytesAvailable(), 0, length);
    for (uint8_t& byte : destination.subspan(offset, count)) byte = readByte();
    return count;
}

void ByteArray::Write(ByteView bytes) {
    const int64_t end = position_ + std::ssize(bytes);
    // With 10 bytes and the cursor at 8, writing 4 overwrites the last two and grows the buffer to
    // 12.
    if (end > Length()) bytes_.resize(end);
    std::ranges::copy(bytes, bytes_.begin() + position_);
    position_ = end;
}

void ByteArray::WriteNumber(uint64_t value, int width) {
    uint8_t image[8];
    // Filled from the back, lowest byte first: 258 in two bytes becomes 01 02.
    for (int i = width - 1; i >= 0; --i, value >>= 8) image[i] = static_cast<uint8_t>(value);
    Write(ByteView(image, width));
}

void ByteArray::writeFloat(float value) { writeInt(std::bit_cast<int32_t>(value)); }
void ByteArray::writeDouble(double value) { writeLong(std::bit_cast<int64_t>(value)); }

void ByteArray::writeUTF(std::string_view text) {
    writeInt(static_cast<int32_t>(text.size()));
    Write(AsBytes(text));
}

void ByteArray::writeBytes(ByteView source, int64_t offset, int64_t length) {
    if (offset < 0) throw WireError("a source offset cannot be negative");
    // An offset beyond the source makes this negative, and nothing is written.
    const int64_t count = std::min<int64_t>(length, std::ssize(source) - offset);
    if (count > 0) Write(source.subspan(offset, count));
}

// Through a copy, because the source may be this very buffer.
void ByteArray::writeBytes(const ByteArray& source, int64_t offset, int64_t length) {
    writeBytes(source.ToArray(), offset, length);
}

void ByteArray::dispose() {
    bytes_ = Bytes();
    disposed_ = true;
}

}  // namespace game
