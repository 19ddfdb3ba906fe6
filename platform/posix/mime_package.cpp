#include "platform/posix/mime_package.h"

#include <utility>
#include <vector>

namespace vel {

namespace {
const char* const kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
const char* const kTail = "</mime-info>\n";

std::string Element(const MimeTypeInfo& t) {
    std::string e = "  <mime-type type=\"" + XmlEscaped(t.type) + "\">\n";
    e += "    <comment>" + XmlEscaped(t.comment) + "</comment>\n";
    if (!t.icon.empty()) e += "    <icon name=\"" + XmlEscaped(t.icon) + "\"/>\n";
    if (!t.magic.empty()) e += t.magic;
    e += "    <glob pattern=\"" + XmlEscaped(t.glob) + "\"/>\n";
    return e + "  </mime-type>\n";
}

// The elements of a package this program wrote, each with its type attribute as written.
std::vector<std::pair<std::string, std::string>> Elements(const std::string& package) {
    std::vector<std::pair<std::string, std::string>> found;
    const std::string open = "  <mime-type type=\"", close = "  </mime-type>\n";
    size_t at = 0;
    while ((at = package.find(open, at)) != std::string::npos) {
        size_t typeEnd = package.find('"', at + open.size());
        size_t end = package.find(close, at);
        size_t next = package.find(open, at + open.size());
        if (typeEnd == std::string::npos || end == std::string::npos || next < end) {
            at += open.size();
            continue;
        }
        found.emplace_back(package.substr(at + open.size(), typeEnd - at - open.size()),
                           package.substr(at, end + close.size() - at));
        at = end + close.size();
    }
    return found;
}
} // namespace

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
    for (const auto& [name, element] : Elements(oldPackage)) {
        if (name == key) {
            if (!replaced) body += Element(type);
            replaced = true;
        } else {
            body += element;
        }
    }
    if (!replaced) body += Element(type);
    return kHead + body + kTail;
}

} // namespace vel
