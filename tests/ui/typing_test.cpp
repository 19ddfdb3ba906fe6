// Keys typed into the main window land in the box that has the focus, whether the focus came
// by Tab or by a click, and the hosted server gets what was typed.
#include "main_window_fixture.h"
#include "support/test_platform.h"
#include "ui/dispatcher.h"
#include "ui/main_window.h"
#include "wiring/launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vel {
namespace {

struct TypingTest : test::MainWindowFixture {
    void SetUp() override {
        frm.chkMPOptions.SetValue(1);
        frm.optHost[0].SetValue(true);
        MainWindowFixture::SetUp();
    }
    QWidget* Focused() { return QApplication::focusWidget(); }
    // Clicks into a box and selects what it holds, as a player about to type over it does.
    void ClickInto(const std::string& name) {
        QWidget* w = window.WidgetFor(name);
        ASSERT_NE(w, nullptr) << name;
        if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    }
    void Type(const char* text) {
        // One key at a time, each handled before the next, as a slow typist's are.
        for (const char* c = text; *c; ++c) {
            QTest::keyClick(Focused(), *c);
            QApplication::processEvents();
        }
    }
    void Tab() {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    std::string Text(const std::string& name) {
        QWidget* w = window.WidgetFor(name);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
        return qobject_cast<QLineEdit*>(w)->text().toStdString();
    }
    std::string ServerConfig() {
        std::string path = tp.dir / "VelServer.cfg";
        launcher.serverConfig.MakeServerConfig(path);
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(TypingTest, EachBoxOfTheServerPanelTakesWhatIsTypedIntoIt) {
    struct Step {
        const char* box;
        bool byTab; // else by a click
        const char* typed;
    };
    // Tab moves down the column as the boxes stand; clicks go back and forth.
    const Step steps[] = {
        {"txtMaxPlayers", false, "12"}, {"txtFrag", true, "25"},  {"txtTime", true, "20"},
        {"txtTime", false, "15"},       {"txtFrag", false, "30"}, {"cboHostName", false, "arena"},
        {"txtMaxPlayers", false, "9"},  {"txtTime", false, "45"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.box) + " typed " + s.typed);
        if (s.byTab)
            Tab();
        else
            ClickInto(s.box);
        ASSERT_EQ(Focused(), window.WidgetFor(s.box));
        Type(s.typed);
        EXPECT_EQ(Text(s.box), s.typed);
        EXPECT_EQ(frm.ActiveControl()->Name(), s.box);
    }
    Tab(); // the last box is checked as the focus leaves it
    const std::pair<const char*, const char*> boxes[] = {
        {"txtMaxPlayers", "9"}, {"txtFrag", "30"}, {"txtTime", "45"}, {"cboHostName", "arena"}};
    for (auto [box, text] : boxes) {
        EXPECT_EQ(Text(box), text) << box;
    }
    EXPECT_EQ(frm.txtMaxPlayers.Text(), "9");
    EXPECT_EQ(frm.MaxPlayScroll.Value(), 9);
    EXPECT_EQ(frm.FragScroll.Value(), 30);
    EXPECT_EQ(frm.TimeScroll.Value(), 45);
    EXPECT_EQ(ServerConfig(), "//Server Settings\r\n"
                              "set hostname \"arena\"\r\n"
                              "set fraglimit 30\r\n"
                              "set timelimit 45\r\n"
                              "dmflags  16\r\n"
                              "\r\n");
}

TEST_F(TypingTest, EachNumberBoxOfAModTabTakesWhatIsTypedIntoIt) {
    frm.cboPatchName.SetText("Rampart");
    frm.tabGameType.Select(1);
    QApplication::processEvents();
    // The boxes in the order Tab visits them, each typed over after a click or a Tab.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtRampartMaxTeamSize", "16"}, {"txtRampartMaxNumTeams", "4"},
        {"txtMaxRunes", "50"},           {"txtRampartCaptureLimit", "12"},
        {"txtRampartCountdown", "7"},    {"txtRampartMaxDelay", "40"},
    };
    bool click = true;
    for (auto [box, typed] : boxes) {
        SCOPED_TRACE(std::string(box) + " typed " + typed);
        if (click) {
            ClickInto(box);
        } else {
            Tab();
            QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
        }
        click = !click;
        ASSERT_EQ(Focused(), window.WidgetFor(box));
        Type(typed);
        EXPECT_EQ(Text(box), typed);
    }
    Tab();
    for (auto [box, typed] : boxes)
        EXPECT_EQ(Text(box), typed) << box;
    EXPECT_EQ(ServerConfig(), "//Server Settings\r\n"
                              "set hostname \"Unnamed Velmora - Marrow Edition Server\"\r\n"
                              "dmflags  16\r\n"
                              "\r\n"
                              "//Rampart Settings\r\n"
                              "set rules 0\r\n"
                              "set capturelimit 12\r\n"
                              "set countdown 7\r\n"
                              "set maxdelay 40\r\n"
                              "set maxrunes 50\r\n"
                              "set numteams 4\r\n"
                              "set teamsize 16\r\n");
}

} // namespace
} // namespace vel

namespace vel {
namespace {

// What a box shows is what the model holds, so what the game gets: a box that finished a
// typed word from its list would show "arena" while the game joins "are".
TEST_F(TypingTest, AComboBoxShowsWhatWasTypedWithoutFinishingItFromItsList) {
    frm.cboMapName.AddItems({"q2dm10", "base1"});
    frm.cboHostName.AddItems({"arena", "arena2"});
    frm.cboAddidCommand.AddItems({"+set deathmatch 1"});
    for (auto [box, typed] : {std::pair{"cboMapName", "q2dm1"}, std::pair{"cboHostName", "are"},
                              std::pair{"cboAddidCommand", "+set"}}) {
        SCOPED_TRACE(box);
        ClickInto(box);
        Type(typed);
        auto* edit = qobject_cast<QComboBox*>(window.WidgetFor(box))->lineEdit();
        EXPECT_EQ(edit->text().toStdString(), typed);
        EXPECT_EQ(edit->selectedText().toStdString(), "");
        Tab();
        EXPECT_EQ(Text(box), typed);
    }
    EXPECT_EQ(frm.cboMapName.Text(), "q2dm1");
    EXPECT_EQ(frm.cboHostName.Text(), "are");
    EXPECT_EQ(frm.cboAddidCommand.Text(), "+set");
}

} // namespace
} // namespace vel
