/*
 * Tests AddToMenu, which fills a MenuArray with one enabled, visible item per name. A refill
 * replaces the earlier items, and an empty list leaves only item zero, captioned with the first
 * argument and disabled. A false fourth argument on a fresh array still puts the first name in
 * item zero.
 */
#include "core/add_to_menu.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

// Item zero is counted too, so a placeholder shows up as a caption.
std::vector<std::string> Captions(const MenuArray& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu.Count(); ++i)
        out.push_back(menu[i].Caption());
    return out;
}

TEST(AddToMenu, FillsTheArrayInOrderAndReplacesAnEarlierFill) {
    MenuArray menu("mnuMapPopup_DemosList");
    AddToMenu("<No .dm2 Files Found>", menu, {"a.dm2", "b.dm2", "c.dm2"});
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"a.dm2", "b.dm2", "c.dm2"}));
    for (int i = 0; i < menu.Count(); ++i) {
        EXPECT_TRUE(menu[i].Enabled());
        EXPECT_TRUE(menu[i].Visible());
    }

    AddToMenu("<No .dm2 Files Found>", menu, {"z.dm2"});
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"z.dm2"}));
    EXPECT_TRUE(menu[0].Enabled());
}

TEST(AddToMenu, AnEmptyListLeavesOnlyTheDisabledPlaceholder) {
    MenuArray menu("mnuMapPopup_CinsList");
    AddToMenu("<No .cin Files Found>", menu, {"intro.cin", "end.cin"});
    // Hiding item zero first proves that the empty fill makes the placeholder visible again and
    // not just recaptions it.
    menu[0].SetVisible(false);
    AddToMenu("<No .cin Files Found>", menu, {});
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"<No .cin Files Found>"}));
    EXPECT_FALSE(menu[0].Enabled());
    EXPECT_TRUE(menu[0].Visible());
}

TEST(AddToMenu, WithoutClearingAppendsAfterItemZero) {
    MenuArray menu("mnuList");
    // With clearing off, item zero takes "one" and "two" is loaded after it.
    AddToMenu("<none>", menu, {"one", "two"}, false);
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"one", "two"}));
}

} // namespace
} // namespace vel
