/*
 * Computes MD5, SHA-1 and SHA-256 through OpenSSL, and turns bytes into hex or Base64 text and
 * back. A Digest keeps one OpenSSL context: Add feeds it piece by piece and Finish takes the
 * result, so a file is hashed without being held whole in memory. Failures in hashing throw, while
 * malformed text makes the decoders return nullopt.
 */
#include "base/digest.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <cstdio>

#include "base/files.h"
#include "base/text.h"

namespace platform {
namespace {

EVP_MD_CTX* AsContext(void* context) { return static_cast<EVP_MD_CTX*>(context); }

void Check(int result) {
    if (result != 1) throw std::runtime_error("the digest could not be computed");
}

}  // namespace

Digest::Digest(Kind kind) : context_(EVP_MD_CTX_new(), [](void* context) { EVP_MD_CTX_free(AsContext(context)); }) {
    const EVP_MD* method = kind == Kind::Md5 ? EVP_md5() : kind == Kind::Sha1 ? EVP_sha1() : EVP_sha256();
    Check(EVP_DigestInit_ex(AsContext(context_.get()), method, nullptr));
}

Digest& Digest::Add(ByteView data) {
    Check(EVP_DigestUpdate(AsContext(context_.get()), data.data(), data.size()));
    return *this;
}

Bytes Digest::Finish() {
    // Room for the longest digest, cut below to the size OpenSSL reports, such as 16 bytes for
    // MD5.
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned size = 0;
    Check(EVP_DigestFinal_ex(AsContext(context_.get()), digest.data(), &size));
    digest.resize(size);
    return digest;
}

Bytes Md5(ByteView data) { return Digest(Digest::Kind::Md5).Add(data).Finish(); }
Bytes Sha1(ByteView data) { return Digest(Digest::Kind::Sha1).Add(data).Finish(); }
Bytes Sha256(ByteView data) { return Digest(Digest::Kind::Sha256).Add(data).Finish(); }

std::string Md5Hex(std::string_view text) { return ToHex(Md5(AsBytes(text))); }

std::string Md5HexOfFile(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    Digest digest(Digest::Kind::Md5);
    std::array<uint8_t, 32 * 1024> piece;
    // A file that did not open counts as size 0, which skips the loop and leaves the throw to the
    // check below.
    while (const size_t size = file ? std::fread(piece.data(), 1, piece.size(), file.get()) : 0) {
        digest.Add({piece.data(), size});
    }
    // fread also returns 0 on an error, so only ferror tells a failed read from the end of the
    // file.
    if (!file || std::ferror(file.get())) throw FileError("cannot read " + path);
    return ToHex(digest.Finish());
}

std::string ToHex(ByteView data) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : data) text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

std::optional<Bytes> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes data(text.size() / 2);
    for (size_t i = 0; i < data.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        // Parsing stops at the first character that is no hex digit, so "4g" ends one short of the
        // pair and is refused.
        if (std::from_chars(pair, pair + 2, data[i], 16).ptr != pair + 2) return std::nullopt;
    }
    return data;
}

std::string ToBase64(ByteView data) {
    // Four characters for each three bytes begun, and one for the terminating zero that the
    // encoder writes but does not count: 4 bytes need 8 + 1.
    Bytes text((data.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), data.data(), static_cast<int>(data.size())));
    return std::string(AsText(text));
}

std::optional<Bytes> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, text::IsSpace);
    // The decoder takes "=" anywhere as zero bits, and counts the padding as data.
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    // Without "=" the padding is 0. "QQ==" has 2 and passes; "QQ=A" also counts 2 but is refused
    // for its last character.
    if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=')) return std::nullopt;
    Bytes data(digits.size() / 4 * 3);
    const int size = EVP_DecodeBlock(data.data(), AsBytes(digits).data(), static_cast<int>(digits.size()));
    if (size != static_cast<int>(data.size())) return std::nullopt;
    // "QQ==" decodes to three bytes, of which the two from padding are dropped.
    data.resize(data.size() - padding);
    return data;
}

}  // namespace platform
