/*
 * Tests the form controls. Setters raise Click or Change only when the stored value really
 * changes, and grouped option buttons deselect each other. ScrollBar ranges accept their ends in
 * either order, and sorted ComboBoxes order case-insensitively and keep the selected text. A
 * MenuArray loads and unloads indexed items, a Form tracks focus, a Timer ticks only when it is
 * enabled with an interval, and observers hear property changes until they leave.
 */
#include "core/controls.h"
#include "core/form.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(Controls, CodeChangeRunsTheHandlerOnlyWhenTheValueChanges) {
    CheckBox box;
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    box.SetValue(0);
    EXPECT_EQ(clicks, 0);
    box.SetValue(1);
    box.SetValue(1);
    EXPECT_EQ(clicks, 1);
    // 3 is no checkbox state, so it is refused with false, and the value stays 1 with no click.
    EXPECT_FALSE(box.SetValue(3));
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(clicks, 1);

    TextBox text;
    int changes = 0;
    text.Change = [&] { ++changes; };
    text.SetText("8");
    text.SetText("8");
    // Clearing the text is a change: "8", "8", "" gives two.
    text.SetText("");
    EXPECT_EQ(changes, 2);

    ComboBox combo;
    int comboChanges = 0;
    combo.Change = [&] { ++comboChanges; };
    combo.SetText("ctf");
    combo.SetText("ctf");
    EXPECT_EQ(comboChanges, 1);
}

TEST(Controls, OptionGroupKeepsOneSelectedAndClicksOnlyTheNewOne) {
    OptionButton host, join;
    OptionButton::Group({&host, &join});
    int hostClicks = 0, joinClicks = 0;
    host.Click = [&] { ++hostClicks; };
    join.Click = [&] { ++joinClicks; };
    host.SetValue(true);
    // Selecting join clears host without clicking host again, so each handler runs once.
    join.SetValue(true);
    EXPECT_FALSE(host.Value());
    EXPECT_TRUE(join.Value());
    EXPECT_EQ(hostClicks, 1);
    EXPECT_EQ(joinClicks, 1);
    join.SetValue(true);
    EXPECT_EQ(joinClicks, 1);
    // Deselecting touches nobody else: the group may be left with none.
    join.SetValue(false);
    EXPECT_FALSE(host.Value());
    EXPECT_FALSE(join.Value());
}

TEST(Controls, SpinnerTakesItsEndsInEitherOrderAndRefusesOutsideThem) {
    struct Case {
        int min, max, start, set;
        bool accepted;
    };
    // The ends 256 and 2 give the range 2..256, so 256 is taken while 1 and 257 are refused. The
    // 5..0 case shows a reversed range still includes 0.
    for (Case c :
         {Case{256, 2, 8, 256, true}, Case{256, 2, 8, 1, false}, Case{256, 2, 8, 257, false},
          Case{0, 10, 5, 10, true}, Case{0, 10, 5, -1, false}, Case{5, 0, 5, 0, true}}) {
        ScrollBar s;
        s.SetRange(c.min, c.max);
        ASSERT_TRUE(s.SetValue(c.start));
        EXPECT_EQ(s.SetValue(c.set), c.accepted) << c.min << ".." << c.max << " <- " << c.set;
        EXPECT_EQ(s.Value(), c.accepted ? c.set : c.start);
    }
    // The up arrow moves towards Min: with Min 256 and Max 2 it raises the number.
    ScrollBar players;
    players.SetRange(256, 2);
    players.SetValue(8);
    int changes = 0;
    players.Change = [&] { ++changes; };
    players.StepUp();
    EXPECT_EQ(players.Value(), 9);
    players.StepDown();
    players.StepDown();
    EXPECT_EQ(players.Value(), 7);
    players.SetValue(256);
    // StepUp at the 256 end leaves the value and raises no Change. The four changes are three
    // steps plus SetValue(256).
    players.StepUp();
    EXPECT_EQ(players.Value(), 256);
    EXPECT_EQ(changes, 4);
}

TEST(Controls, SortedListKeepsCaseInsensitiveOrderAndTheSelection) {
    // The true argument sorts the list, and Q2DM0 before q2dm1 shows the comparison ignores case.
    ComboBox maps{"cboMapName", true};
    for (const char* m : {"q2dm1", "Base1", "boss2", "Q2DM0"})
        maps.AddItem(m);
    EXPECT_EQ(maps.Items(), (std::vector<std::string>{"Base1", "boss2", "Q2DM0", "q2dm1"}));
    maps.SetListIndex(2);
    // "a" sorts before the selection and moves it to index 3, yet ListIndex follows it, so the
    // text and the list entry still agree.
    maps.AddItems({"a", "z"});
    EXPECT_EQ(maps.Text(), "Q2DM0");
    EXPECT_EQ(maps.List(maps.ListIndex()), "Q2DM0");
    maps.AddItem("aa");
    EXPECT_EQ(maps.List(maps.ListIndex()), "Q2DM0");

    ComboBox unsorted;
    unsorted.AddItem("b");
    unsorted.AddItem("A");
    EXPECT_EQ(unsorted.Items(), (std::vector<std::string>{"b", "A"}));
}

TEST(Controls, DropDownListAcceptsOnlyItsItemsAndClicksOnChoice) {
    // As a drop-down list, the box takes only an item's text, matched in any case and stored as
    // the item spells it. A successful choice raises Click.
    ComboBox rule{"cboRampartRule", false, true};
    rule.AddItems({"Deathmatch", "Duel"});
    int clicks = 0;
    rule.Click = [&] { ++clicks; };
    EXPECT_FALSE(rule.SetText("Chess"));
    EXPECT_EQ(rule.Text(), "");
    EXPECT_TRUE(rule.SetText("duel"));
    EXPECT_EQ(rule.Text(), "Duel");
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, MenuArrayKeepsItemZeroAndAddsAfterTheLast) {
    MenuArray demos("mnuDemo");
    // A new array already holds item zero.
    EXPECT_EQ(demos.Count(), 1);
    int chosen = -1;
    demos.Click = [&](int i) { chosen = i; };
    demos.Load().SetCaption("a.dm2");
    demos.Load().SetCaption("b.dm2");
    // An item's Click passes its own index to the array's Click, and its name is the array name
    // with the index in parentheses.
    demos[2].Click();
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(demos[2].Name(), "mnuDemo(2)");
    demos.UnloadAllButFirst();
    EXPECT_EQ(demos.Count(), 1);
    demos[0].Click();
    EXPECT_EQ(chosen, 0);
}

TEST(Controls, AMenuArrayRefilledGivesItemsAsNewWithTheirOwnNamesAndIndexes) {
    MenuArray list("mnuList");
    std::vector<int> chosen;
    list.Click = [&](int i) { chosen.push_back(i); };
    for (int i = 1; i <= 3; ++i) {
        MenuItem& item = list.Load();
        item.SetCaption("old" + std::to_string(i));
        item.SetEnabled(false);
        item.SetVisible(false);
        item.SetToolTipText("tip");
        item.SetChecked(true);
        item.Click = [&] { chosen.push_back(-1); };
    }
    // The extra load and unload shows that indexes restart at 1 after UnloadAllButFirst.
    list.UnloadAllButFirst();
    list.Load();
    list.UnloadAllButFirst();
    for (int i = 1; i <= 4; ++i) {
        MenuItem& item = list.Load();
        EXPECT_EQ(item.Name(), "mnuList(" + std::to_string(i) + ")");
        EXPECT_EQ(item.Caption(), "");
        EXPECT_TRUE(item.Enabled());
        EXPECT_TRUE(item.Visible());
        EXPECT_EQ(item.ToolTipText(), "");
        EXPECT_FALSE(item.Checked());
        // These items are loaded fresh, so the -1 handlers set on the unloaded ones never run.
        item.Click();
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.Count(), 5);
    // Count 5 means indexes 0..4, so index 5 throws.
    EXPECT_THROW(list[5], std::out_of_range);
}

TEST(Controls, FocusLossRunsOnlyWhenTheFocusMoves) {
    struct Window : Form {
        Window() {
            Add(box, "txtMaxPlayers");
            Add(run, "cmdRun_Quake");
        }
        TextBox box;
        Button run;
    } w;
    int lost = 0;
    w.box.LostFocus = [&] { ++lost; };
    // Neither the text change nor refocusing the same control raises LostFocus. Only moving to
    // another control does.
    w.SetFocus(w.box);
    w.box.SetText("999");
    EXPECT_EQ(lost, 0);
    w.SetFocus(w.run);
    EXPECT_EQ(lost, 1);
    w.SetFocus(w.run);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(w.ActiveControl(), &w.run);
    // Find looks a control up by the name given to Add.
    EXPECT_EQ(w.Find("txtMaxPlayers"), &w.box);
}

TEST(Controls, TimerTicksOnlyWhileEnabledWithAnInterval) {
    Timer countdown;
    int ticks = 0;
    countdown.OnTimer = [&] { ++ticks; };
    // The timer starts enabled but without an interval, so this tick does nothing.
    countdown.Tick();
    countdown.SetInterval(1000);
    countdown.Tick();
    countdown.SetEnabled(false);
    countdown.Tick();
    EXPECT_EQ(ticks, 1);
}

TEST(Controls, ObserversHearEveryChangeAndCanLeave) {
    Label label;
    int heard = 0;
    int id = label.Observe([&] { ++heard; });
    label.SetCaption("Host A Game As");
    label.SetCaption("Host A Game As");
    label.SetEnabled(false);
    label.Unobserve(id);
    label.SetVisible(false);
    // The repeated caption is no change, so heard counts the caption and the enable change. The
    // visibility change comes after Unobserve and is not heard.
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace vel
