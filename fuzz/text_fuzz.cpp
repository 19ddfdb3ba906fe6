// libFuzzer target: the text and number helpers on any bytes. The wildcard match must agree
// with a plain search where the pattern is a plain needle between stars, and every number the
// launcher writes must read back as the same number.

#include "core/shared_routines.h"
#include "core/text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t cut = bytes.find('\0');
    const std::string text = bytes.substr(0, cut);
    const std::string pattern = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);

    (void)vel::Like(text, pattern);
    (void)vel::MatchesIgnoringCase(text, pattern);
    (void)vel::Find(text, pattern, true);
    (void)vel::Trim(text);
    (void)vel::Lower(text);
    (void)vel::ContainsText(text, pattern);
    (void)vel::ValidFileName(text);
    (void)vel::ValidMapName(text);
    (void)vel::FileNameOf(text);
    (void)vel::IsNumeric(text);
    (void)vel::ReadInteger(text);

    if (pattern.find_first_of("*?#[") == std::string::npos &&
        vel::Like(text, "*" + pattern + "*") != (text.find(pattern) != std::string::npos))
        __builtin_trap();
    if (vel::Like(text, text.find_first_of("*?#[") == std::string::npos ? text : "*") != true)
        __builtin_trap();

    if (auto v = vel::ReadNumber(text)) {
        const double rounded = vel::RoundHalfEven(*v);
        if (std::isfinite(rounded) && std::fabs(rounded - *v) > 0.5) __builtin_trap();
        // Written numbers carry up to 15 significant digits: they read back as written.
        const std::string plain = vel::PlainNumber(*v);
        auto back = vel::ReadNumber(plain);
        if (!back || vel::PlainNumber(*back) != plain) __builtin_trap();
        auto padded = vel::ReadNumber(vel::PaddedNumber(*v));
        if (!padded || vel::PlainNumber(*padded) != plain) __builtin_trap();
    }
    return 0;
}
