#pragma once
// UTF-8 characters and their simple lower-case forms. A byte that does not start a valid UTF-8
// sequence is a character of its own and has no case, so texts that are not UTF-8 keep every
// byte.

#include <string>
#include <string_view>

namespace vel {

// Characters at or above this value stand for a single invalid byte (the value minus it).
inline constexpr char32_t kRawByteBase = 0x110000;

// The character starting at text[at]; `at` moves past it.
char32_t NextCharacter(std::string_view text, size_t& at);
char32_t LowerCharacter(char32_t c);
// Appends the character as UTF-8 (a raw byte as that byte).
void AppendCharacter(std::string& out, char32_t c);
// True when every byte of the text belongs to a valid UTF-8 sequence.
bool IsUtf8(std::string_view text);

} // namespace vel
