// UTF-8, the encoding of every std::string here.
#pragma once

#include <string>
#include <string_view>

namespace platform::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Takes the first character off a text that is not empty. A bad byte gives kReplacement.
char32_t Take(std::string_view& text);
void Append(std::string& text, char32_t character);

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValid(std::string_view text);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

}  // namespace platform::utf8
