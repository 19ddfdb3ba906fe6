#pragma once
// The launcher's shared-mime-info package ("mime/packages/velmora.xml"): one <mime-type>
// element per registered type, kept in the order the types were first registered.

#include <string>

namespace vel {

struct MimeTypeInfo {
    std::string type;    // "application/x-quake2-map"
    std::string comment; // the title the desktop shows
    std::string icon;    // an icon name of the theme
    std::string glob;    // "*.bsp"
    std::string magic;   // a <magic> element, or empty
};

// The package holding the types of `oldPackage` and `type` (which replaces an element of the
// same type). Only well-formed <mime-type> elements of the old text are kept.
std::string MimePackageWith(const std::string& oldPackage, const MimeTypeInfo& type);

// Text escaped for an XML attribute or element.
std::string XmlEscaped(const std::string& text);

} // namespace vel
