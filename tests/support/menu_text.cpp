/*
 * Renders a menu tree as indented text lines and finds items by a path of captions. Both work over
 * the same view of visible items, in which array children are expanded into their visible
 * elements.
 */
#include "support/menu_text.h"

namespace vel::test {

namespace {
std::vector<MenuItem*> Shown(const MenuItem& menu) {
    std::vector<MenuItem*> items;
    for (MenuItem* child : menu.children) {
        if (child->array) {
            for (int i = 0; i < child->array->Count(); ++i)
                if ((*child->array)[i].Visible()) items.push_back(&(*child->array)[i]);
        } else if (child->Visible()) {
            items.push_back(child);
        }
    }
    return items;
}

void AddLines(const MenuItem& menu, const std::string& indent, std::vector<std::string>& out) {
    for (MenuItem* item : Shown(menu)) {
        // Each level adds two blanks, so a grandchild of the menu starts with four.
        out.push_back(indent + item->Caption() + (item->Enabled() ? "" : " (disabled)"));
        AddLines(*item, indent + "  ", out);
    }
}
} // namespace

std::vector<std::string> MenuLines(const MenuItem& menu) {
    std::vector<std::string> lines;
    AddLines(menu, "", lines);
    return lines;
}

MenuItem* MenuPath(MenuItem& menu, const std::vector<std::string>& captions) {
    MenuItem* at = &menu;
    for (const std::string& caption : captions) {
        MenuItem* next = nullptr;
        for (MenuItem* item : Shown(*at))
            if (item->Caption() == caption && !next) next = item;
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

} // namespace vel::test
