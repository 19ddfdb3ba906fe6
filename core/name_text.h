#pragma once
// Names are bytes, and a desktop's text only shows them. A byte that is no part of UTF-8
// shows as U+FFFD; what the player then edits is mapped back so that the part of the name
// left alone keeps its bytes.

#include <string>

namespace vel {

// The name as UTF-8 text to show: each byte that is no part of UTF-8 becomes U+FFFD.
std::string ShownText(const std::string& bytes);

// The bytes for `edited` (UTF-8), a text the player changed from `before`'s shown form: what
// is left alone at its start and end keeps before's bytes, the rest is as typed. The result
// always shows as `edited`; unchanged, it is `before` itself.
std::string EditedBytes(const std::string& edited, const std::string& before);

} // namespace vel
