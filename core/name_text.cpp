#include "core/name_text.h"

#include "core/unicode_case.h"

#include <string_view>
#include <vector>

namespace vel {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// One character of a name: where its bytes are and how it shows.
struct Piece {
    size_t from = 0;
    size_t to = 0;
    std::string_view shown;
};

std::vector<Piece> Pieces(const std::string& bytes) {
    std::vector<Piece> pieces;
    for (size_t at = 0; at < bytes.size();) {
        size_t from = at;
        char32_t c = NextCharacter(bytes, at);
        std::string_view own(bytes.data() + from, at - from);
        pieces.push_back({from, at, c >= kRawByteBase ? kReplacement : own});
    }
    return pieces;
}
} // namespace

std::string ShownText(const std::string& bytes) {
    if (IsUtf8(bytes)) return bytes;
    std::string shown;
    for (const Piece& p : Pieces(bytes))
        shown += p.shown;
    return shown;
}

std::string EditedBytes(const std::string& edited, const std::string& before) {
    if (edited == before) return before;
    const std::vector<Piece> pieces = Pieces(before);
    std::string_view text(edited);
    size_t head = 0, start = 0;
    while (head < pieces.size() && text.substr(start).starts_with(pieces[head].shown))
        start += pieces[head++].shown.size();
    size_t tail = pieces.size(), end = text.size();
    while (tail > head && end - start >= pieces[tail - 1].shown.size() &&
           text.substr(start, end - start).ends_with(pieces[tail - 1].shown))
        end -= pieces[--tail].shown.size();
    size_t keptHead = head < pieces.size() ? pieces[head].from : before.size();
    size_t keptTail = tail < pieces.size() ? pieces[tail].from : before.size();
    std::string result = before.substr(0, keptHead) + std::string(text.substr(start, end - start)) +
                         before.substr(keptTail);
    // Bytes kept on either side of a removed character may join into one that shows
    // differently; the name is then the text as shown.
    return ShownText(result) == edited ? result : edited;
}

} // namespace vel
