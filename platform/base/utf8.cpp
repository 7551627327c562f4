/*
 * Decoding and checking share one strict reader, TryTake: IsValid stops at its first refusal,
 * while Take steps over one byte and yields kReplacement, so Decode gets through malformed input.
 * Append is the writing side, which Encode calls for each character.
 */
#include "base/utf8.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace platform::utf8 {
namespace {

std::optional<char32_t> TryTake(std::string_view& text) {
    // Indexed by length; a smaller value is an overlong form.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<uint8_t>(text.front());
    // The leading one bits give the length: 0xE4 is 1110 0100, so 3 bytes. None means ASCII, and a
    // single one a stray continuation byte.
    const size_t length = std::countl_one(lead);
    if (length == 0) {
        text.remove_prefix(1);
        return lead;
    }
    if (length == 1 || length > 4 || length > text.size()) return std::nullopt;

    char32_t character = lead & (0x7F >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (next & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallest[length] || character > 0x10FFFF || surrogate) return std::nullopt;
    // Reached only on success, so a refused text stays whole for Take.
    text.remove_prefix(length);
    return character;
}

}  // namespace

char32_t Take(std::string_view& text) {
    if (const auto character = TryTake(text)) return *character;
    text.remove_prefix(1);
    return kReplacement;
}

void Append(std::string& text, char32_t character) {
    constexpr uint8_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // U+4E2D gives 2 trailing bytes: E4, then B8 and AD.
    int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += static_cast<char>(kLead[trailing] | character >> 6 * trailing);
    while (trailing-- > 0) text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3F));
}

bool IsValid(std::string_view text) {
    while (!text.empty()) {
        if (!TryTake(text)) return false;
    }
    return true;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += Take(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) Append(text, character);
    return text;
}

}  // namespace platform::utf8
