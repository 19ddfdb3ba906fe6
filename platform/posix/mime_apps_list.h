#pragma once
// The user's choice of applications per MIME type ("mimeapps.list", a key file with the
// groups [Default Applications], [Added Associations] and [Removed Associations]).

#include <string>

namespace vel {

// The list with `desktopId` added to the type's "Added Associations" (and first among its
// defaults when `makeDefault`), and taken off the type's "Removed Associations". Every other
// line, group, comment and application stays as it was.
std::string MimeAppsWith(const std::string& oldList, const std::string& mimeType,
                         const std::string& desktopId, bool makeDefault);

} // namespace vel
