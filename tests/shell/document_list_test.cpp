/*
 * Tests the picker that lists a mod folder's readable files. DocumentsTest builds the launcher in
 * its constructor. Each test writes files under the fixture's start folder, chooses a mod in
 * cboPatchName and reaches documents.ShowTextFile through F1, a right click on the About button or
 * a direct call. The show hook acts in the modal list window while it is open, and the recorded
 * shell opens and messages are checked after it returns.
 */
#include "support/launcher_fixture.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;
using Opened = std::vector<std::pair<std::string, std::string>>;

struct DocumentsTest : test::LauncherTest {
    DocumentsTest() { Make(); }
    FrmSelectTextFile& w() { return launcher->documents.frmSelectTextFile; }
    // Queues the single message expected when no document is found; each search that finds nothing
    // needs one call.
    void NoDocuments() {
        tp.dialogs.ExpectMessage("No Document files found", "Velmora - Marrow Edition",
                                 MsgButtons::OK, MsgIcon::Information, MsgAnswer::OK);
    }
};

TEST_F(DocumentsTest, TheListHoldsTheModsDocumentsByPatternThenItsDocsFolder) {
    // pak0.pak is not a document and maps/notes.txt lies in a subfolder other than Docs, so
    // neither is listed, while the extension match ignores case.
    for (const char* f : {"readme.txt", "README2.TXT", "index.HTML", "guide.doc", "story.wri",
                          "pak0.pak", "Docs/manual.htm", "Docs/faq.txt", "maps/notes.txt"})
        tp.dir.WriteFile(std::string("start/ctf/") + f, "");
    // A folder named like a text file must not be listed.
    tp.dir.MakeDir("start/ctf/folder.txt");
    frm().cboPatchName.SetText("ctf");
    bool shownDisabled = false;
    tp.dialogs.onShowForm = [&](Form&) {
        // Display is disabled when the window first appears, before anything is selected.
        shownDisabled = !w().cmdDisplay.Enabled();
        // In the expected list, index 6 is docs\\manual.htm and index 0 is readme.txt, which
        // matches the order of the two opens checked below.
        w().lstTextFiles.SetListIndex(6);
        w().cmdDisplay.PressFromUser();
        w().lstTextFiles.SetListIndex(0);
        w().lstTextFiles.DblClick();
        // Opening leaves the window up.
        EXPECT_TRUE(w().Visible());
        w().cmdClose.PressFromUser();
    };
    // F1 finds the documents as the right button on "About" does.
    EXPECT_TRUE(frm().KeyDown(Key::F1));
    EXPECT_EQ(w().lstTextFiles.Items(),
              (Lines{"readme.txt", "README2.TXT", "index.HTML", "guide.doc", "story.wri",
                     "docs\\faq.txt", "docs\\manual.htm"}));
    EXPECT_EQ(tp.dialogs.shownForms, Lines{"Select File To View (modal)"});
    EXPECT_TRUE(shownDisabled);
    // Each open gets the path relative to the start folder, written with backslashes, paired with
    // tp.Start().
    EXPECT_EQ(tp.shell.opened,
              (Opened{{"ctf\\docs\\manual.htm", tp.Start()}, {"ctf\\readme.txt", tp.Start()}}));
    EXPECT_FALSE(w().Visible());
    for (const char* line : {"Showing list of doc files...", "\tdisplaying docs\\manual.htm",
                             "\tdisplaying readme.txt", "..closing doc file list"})
        EXPECT_TRUE(Has(line)) << line;
}

// The items are set directly here, so no search runs.
TEST_F(DocumentsTest, TheDisplayButtonFollowsTheSelection) {
    FrmSelectTextFile& f = w();
    f.lstTextFiles.SetItems({"a.txt", "b.txt"});
    // The button starts disabled, so the test shows that a selection enables it.
    f.cmdDisplay.SetEnabled(false);
    f.lstTextFiles.SetListIndex(1);
    EXPECT_TRUE(f.cmdDisplay.Enabled());
    f.lstTextFiles.SetListIndex(-1);
    EXPECT_FALSE(f.cmdDisplay.Enabled());
    // Enter answers Display, which does nothing without a selection.
    EXPECT_TRUE(f.KeyDown(Key::Enter));
    EXPECT_TRUE(tp.shell.opened.empty());
}

// With exactly one document, the file is opened at once and no window is shown.
TEST_F(DocumentsTest, ASingleDocumentOpensAtOnceWithoutTheWindow) {
    tp.dir.WriteFile("start/ctf/ReadMe.TXT", "");
    frm().cboPatchName.SetText("ctf");
    frm().cmdAbout.MouseUp(MouseButton::Right);
    EXPECT_EQ(tp.shell.opened, (Opened{{"ctf\\ReadMe.TXT", tp.Start()}}));
    EXPECT_TRUE(tp.dialogs.shownForms.empty());
    // The left button leaves the documents alone.
    frm().cmdAbout.MouseUp(MouseButton::Left);
    EXPECT_EQ(tp.shell.opened.size(), 1u);
}

TEST_F(DocumentsTest, ADocumentNoProgramOpensIsToldByName) {
    tp.dir.WriteFile("start/ctf/ReadMe.TXT", "");
    frm().cboPatchName.SetText("ctf");
    // Each of these results brings the same named message. The path in the message uses a forward
    // slash, unlike the path passed to the shell.
    for (int result : {kShellNoProgram, 2, 5}) {
        SCOPED_TRACE(result);
        tp.shell.openResult = result;
        tp.dialogs.ExpectMessage("No program could open 'ctf/ReadMe.TXT'.",
                                 "Velmora - Marrow Edition", MsgButtons::OK, MsgIcon::Exclamation,
                                 MsgAnswer::OK);
        frm().cmdAbout.MouseUp(MouseButton::Right);
    }
    // This result brings no message, so no box is queued. Four opens were attempted in all.
    tp.shell.openResult = 33;
    frm().cmdAbout.MouseUp(MouseButton::Right); // no box when it opens
    EXPECT_EQ(tp.shell.opened.size(), 4u);
}

// No mod is chosen, so baseq2 is searched and the ctf file is left out.
TEST_F(DocumentsTest, WithNoModBaseq2AndItsDocsAreListed) {
    tp.dir.WriteFile("start/baseq2/license.txt", "");
    tp.dir.WriteFile("start/baseq2/docs/manual.htm", "");
    tp.dir.WriteFile("start/ctf/readme.txt", "");
    tp.dialogs.onShowForm = [this](Form&) { w().cmdClose.PressFromUser(); };
    launcher->documents.ShowTextFile();
    EXPECT_EQ(w().lstTextFiles.Items(), (Lines{"license.txt", "docs\\manual.htm"}));
}

// A mod folder without documents, a missing folder and a plain file each bring the same message
// and open nothing.
TEST_F(DocumentsTest, NoDocumentsAMissingGameDirOrAFileSayNoneFound) {
    tp.dir.WriteFile("start/ctf/pak0.pak", "");
    tp.dir.WriteFile("start/afile.txt", "");
    for (const char* dir : {"ctf", "gone", "afile.txt"}) {
        NoDocuments();
        frm().cboPatchName.SetText(dir);
        launcher->documents.ShowTextFile();
    }
    EXPECT_TRUE(tp.dialogs.shownForms.empty());
    EXPECT_TRUE(tp.shell.opened.empty());
    // Done confirms that every queued message was used.
    EXPECT_TRUE(tp.dialogs.Done());
}

// The hook leaves the window open, and the second search still sees two entries, so the list is
// emptied before each fill rather than appended to.
TEST_F(DocumentsTest, TheListStartsEmptyAtEachShowing) {
    tp.dir.WriteFile("start/baseq2/a.txt", "");
    tp.dir.WriteFile("start/baseq2/b.txt", "");
    int shown = 0;
    tp.dialogs.onShowForm = [&](Form&) {
        ++shown;
        EXPECT_EQ(w().lstTextFiles.ListCount(), 2);
        // Left open: the next search closes it first.
    };
    launcher->documents.ShowTextFile();
    launcher->documents.ShowTextFile();
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace vel
