// A growable big-endian byte buffer with a cursor: what the protocol and the config blob are written in.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "prelude.h"

namespace game {

// Bytes that cannot be read, or a value that cannot be written.
struct WireError : std::runtime_error {
    using runtime_error::runtime_error;
};

class ByteArray {
public:
    static constexpr uint8_t BooleanTrue = 3;
    static constexpr uint8_t BooleanFalse = 2;

    ByteArray() = default;
    explicit ByteArray(Bytes stream, int64_t position = 0);
    explicit ByteArray(ByteView bytes) : bytes_(bytes.begin(), bytes.end()) {}

    int64_t Length() const { return std::ssize(GetBuffer()); }
    int64_t Position() const { return position_; }
    void SetPosition(int64_t position);
    int64_t BytesAvailable() const { return Length() - position_; }
    // Whether a read has gone past the end, and so has made up 0xFF bytes.
    bool Overran() const { return overran_; }

    const Bytes& GetBuffer() const;
    Bytes ToArray() const { return GetBuffer(); }

    uint8_t readByte();
    int16_t readShort() { return static_cast<int16_t>(ReadNumber(2)); }
    int32_t readInt() { return static_cast<int32_t>(ReadNumber(4)); }
    int64_t readLong() { return static_cast<int64_t>(ReadNumber(8)); }
    float readFloat();
    double readDouble();
    bool readBoolean() { return readByte() == BooleanTrue; }
    // These throw for a length that is negative or beyond the end, and for bad UTF-8.
    std::string readUTFBytes(int32_t length);
    std::string readUTF() { return readUTFBytes(readInt()); }
    // Copies to `offset` in the other buffer, whose cursor stays. A length of 0 means all that is left.
    void readBytes(ByteArray& destination, int64_t offset, int64_t length);
    // Returns how many bytes there were to read.
    int64_t readBytes(std::span<uint8_t> destination, int64_t offset, int64_t length);

    // The narrow ones keep the low bits.
    void writeByte(int32_t value) { WriteNumber(value, 1); }
    void writeShort(int32_t value) { WriteNumber(value, 2); }
    void writeInt(int32_t value) { WriteNumber(value, 4); }
    void writeInt32(int32_t value) { writeInt(value); }
    void writeLong(int64_t value) { WriteNumber(value, 8); }
    void writeFloat(float value);
    void writeDouble(double value);
    void writeBoolean(bool value) { writeByte(value ? BooleanTrue : BooleanFalse); }
    void writeUTF(std::string_view text);
    // These stop early at the end of the source.
    void writeBytes(ByteView source, int64_t offset, int64_t length);
    void writeBytes(const ByteArray& source, int64_t offset, int64_t length);

    // Frees the content. Any later use throws.
    void dispose();

private:
    uint64_t ReadNumber(int width);
    void WriteNumber(uint64_t value, int width);
    void Write(ByteView bytes);

    Bytes bytes_;
    int64_t position_ = 0;
    bool overran_ = false;
    bool disposed_ = false;
};

}  // namespace game
