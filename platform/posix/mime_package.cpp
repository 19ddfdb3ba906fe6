/*
 * Builds the XML text of a shared-mime-info package. Elements scans the old text for <mime-type>
 * elements laid out with the exact indentation Element writes, and keeps those that WellFormed
 * accepts. MimePackageWith rebuilds the file from kHead, the kept elements and kTail, putting the
 * new type in place of an old element of the same type or after all the others. Old text outside
 * recognised elements is not carried over. XmlEscaped both escapes written values and forms the
 * key that is matched against old type attributes as they were written.
 */
#include "platform/posix/mime_package.h"

#include "core/unicode_case.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vel {

namespace {
const char* const kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
const char* const kTail = "</mime-info>\n";

// magic is copied unescaped; if it is not well-formed, the next rewrite drops this whole element
// through WellFormed.
std::string Element(const MimeTypeInfo& t) {
    std::string e = "  <mime-type type=\"" + XmlEscaped(t.type) + "\">\n";
    e += "    <comment>" + XmlEscaped(t.comment) + "</comment>\n";
    if (!t.icon.empty()) e += "    <icon name=\"" + XmlEscaped(t.icon) + "\"/>\n";
    if (!t.magic.empty()) e += t.magic;
    e += "    <glob pattern=\"" + XmlEscaped(t.glob) + "\"/>\n";
    return e + "  </mime-type>\n";
}

// Bytes below 0x20 other than tab, LF and CR are rejected before the UTF-8 check.
bool ValidText(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    return IsUtf8(s);
}

// Character data: every "&" starts one of XML's own entities.
bool ValidCharData(const std::string& s, const char* forbidden) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::strchr(forbidden, s[i])) return false;
        if (s[i] != '&') continue;
        // Only these five named entities pass; a numeric reference such as "&#38;" is rejected.
        static const char* const entities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
        if (std::none_of(std::begin(entities), std::end(entities),
                         [&](const char* e) { return s.compare(i, std::strlen(e), e) == 0; }))
            return false;
    }
    return true;
}

// A colon or dot ends a name, and the attribute syntax check then fails on what follows.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// True when the element is well-formed XML of plain tags, attributes and text, with no other
// <mime-type> inside: only such an element is kept, so that a rewrite never hands
// update-mime-database broken XML and a second rewrite finds the same elements.
bool WellFormed(const std::string& element) {
    if (!ValidText(element)) return false;
    std::vector<std::string> open;
    // Only blanks may come before the first tag.
    size_t at = element.find('<');
    if (at == std::string::npos || !ValidCharData(element.substr(0, at), "<>") ||
        element.substr(0, at).find_first_not_of(" \t\r\n") != std::string::npos)
        return false;
    while (at < element.size()) {
        size_t gt = element.find('>', at);
        if (gt == std::string::npos) return false;
        std::string tag = element.substr(at + 1, gt - at - 1);
        bool closing = !tag.empty() && tag[0] == '/';
        bool empty = !closing && !tag.empty() && tag.back() == '/';
        size_t p = closing ? 1 : 0;
        size_t nameEnd = p;
        while (nameEnd < tag.size() && IsNameChar(tag[nameEnd]))
            ++nameEnd;
        std::string name = tag.substr(p, nameEnd - p);
        // An opening tag may be mime-type only when nothing is open, and may be any other name
        // only when something is open. A top-level "<comment>" and a nested "<mime-type>" both
        // fail here.
        if (name.empty() || (!closing && (name == "mime-type") != open.empty())) return false;
        if (closing) {
            // A closing tag must match the innermost open name and hold only blanks after it.
            if (open.empty() || open.back() != name ||
                tag.find_first_not_of(" \t\r\n", nameEnd) != std::string::npos)
                return false;
            open.pop_back();
        } else {
            // Attributes: blanks, a name, "=", a quoted value.
            size_t q = nameEnd, end = tag.size() - (empty ? 1 : 0);
            while (q < end) {
                size_t a = tag.find_first_not_of(" \t\r\n", q);
                if (a == std::string::npos || a >= end) break;
                // An attribute must follow a blank: in "<a b=\"1\"c=\"2\">" the check fails at c.
                if (a == q) return false;
                size_t eq = a;
                while (eq < end && IsNameChar(tag[eq]))
                    ++eq;
                // Values must be double-quoted, with no blanks around "=".
                if (eq == a || eq + 1 >= end || tag[eq] != '=' || tag[eq + 1] != '"') return false;
                size_t close = tag.find('"', eq + 2);
                if (close == std::string::npos || close >= end ||
                    !ValidCharData(tag.substr(eq + 2, close - eq - 2), "<"))
                    return false;
                q = close + 1;
            }
            if (!empty) open.push_back(name);
        }
        size_t next = element.find('<', gt + 1);
        std::string text =
            element.substr(gt + 1, (next == std::string::npos ? element.size() : next) - gt - 1);
        if (!ValidCharData(text, "")) return false;
        // Once the outer element closes, only blanks may follow, and no further tag.
        if (open.empty())
            return next == std::string::npos &&
                   text.find_first_not_of(" \t\r\n") == std::string::npos;
        at = next == std::string::npos ? element.size() : next;
    }
    // Reached when the text ends while tags are still open.
    return false;
}

// The elements of a package this program wrote, each with its type attribute as written.
std::vector<std::pair<std::string, std::string>> Elements(const std::string& package) {
    std::vector<std::pair<std::string, std::string>> found;
    // Only the exact two-space layout that Element writes is recognised.
    const std::string open = "  <mime-type type=\"", close = "  </mime-type>\n";
    size_t at = 0;
    while ((at = package.find(open, at)) != std::string::npos) {
        size_t typeEnd = package.find('"', at + open.size());
        size_t end = package.find(close, at);
        size_t next = package.find(open, at + open.size());
        // If another opening comes before this close, the outer one is skipped and the search
        // resumes inside it, so the inner element can still be tried.
        if (typeEnd == std::string::npos || end == std::string::npos || next < end) {
            at += open.size();
            continue;
        }
        std::string element = package.substr(at, end + close.size() - at);
        // typeEnd > end means the type attribute's quote is not closed before the element ends.
        if (typeEnd > end || !WellFormed(element)) {
            at += open.size();
            continue;
        }
        // The name stays escaped as written (for example "a&amp;b"), which is why MimePackageWith
        // compares it with XmlEscaped(type.type).
        found.emplace_back(package.substr(at + open.size(), typeEnd - at - open.size()), element);
        at = end + close.size();
    }
    return found;
}
} // namespace

// The apostrophe is left as is, which is valid because Element quotes every attribute with '"'.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string MimePackageWith(const std::string& oldPackage, const MimeTypeInfo& type) {
    std::string body;
    bool replaced = false;
    const std::string key = XmlEscaped(type.type);
    std::vector<std::string> kept;
    for (const auto& [name, element] : Elements(oldPackage)) {
        // A type named twice keeps its first element.
        if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
        kept.push_back(name);
        if (name == key) {
            // The new element takes the old one's place, so registration order is kept.
            if (!replaced) body += Element(type);
            replaced = true;
        } else {
            body += element;
        }
    }
    // If the type was not among the kept elements, it goes last.
    if (!replaced) body += Element(type);
    return kHead + body + kTail;
}

} // namespace vel
