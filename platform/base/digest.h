// Message digests, and the two ways of writing bytes as text. Safe on any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace platform {

Bytes Md5(ByteView data);
Bytes Sha1(ByteView data);
Bytes Sha256(ByteView data);

// 32 lower-case hex digits.
std::string Md5Hex(std::string_view text);
// The same of a file, read piece by piece. Throws a FileError.
std::string Md5HexOfFile(const std::string& path);

// A digest of data that arrives in pieces.
class Digest {
public:
    enum class Kind { Md5, Sha1, Sha256 };

    explicit Digest(Kind kind);
    Digest& Add(ByteView data);
    // Ends the digest; nothing may be added after it.
    Bytes Finish();

private:
    std::unique_ptr<void, void (*)(void*)> context_;
};

// Lower case out, either case in.
std::string ToHex(ByteView data);
std::optional<Bytes> FromHex(std::string_view text);

// The standard alphabet, padded. White space is skipped when reading.
std::string ToBase64(ByteView data);
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace platform
