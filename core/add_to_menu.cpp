/*
 * Refills a menu array from a list of texts. Item 0 takes the first text and each later text gets
 * an item loaded after it. An empty list leaves item 0 alone as a visible, disabled item showing
 * defCaption.
 */
#include "core/add_to_menu.h"

namespace vel {

void AddToMenu(const std::string& defCaption, MenuArray& addMenu,
               const std::vector<std::string>& source, bool clearFirst) {
    if (clearFirst) {
        addMenu[0].SetCaption(defCaption);
        addMenu[0].SetEnabled(false);
        addMenu.UnloadAllButFirst();
    }
    if (source.empty()) {
        addMenu[0].SetCaption(defCaption);
        addMenu[0].SetEnabled(false);
        addMenu[0].SetVisible(true);
        return;
    }
    for (size_t i = 0; i < source.size(); ++i) {
        // Item 0 always exists, so it is reused. With clearFirst false, later texts go after the
        // items already loaded.
        MenuItem& item = i == 0 ? addMenu[0] : addMenu.Load();
        item.nameCaption = true;
        item.SetCaption(source[i]);
        item.SetEnabled(true);
        item.SetVisible(true);
    }
}

} // namespace vel
