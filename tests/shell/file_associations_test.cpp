/*
 * Tests how the file types window registers the game's file types with the desktop. The fixture
 * opens the window through launcher->ShowFileTypes, sets its five boxes in the show hook and
 * presses OK, while the test platform's fileTypes records each FileTypeVerb handed over. The
 * helpers build the expected verbs: each ticked type gets an "open" verb, whose command depends on
 * the boxes, and a second verb that only passes the file. CAssociate is also tested on its own for
 * its checks on empty fields.
 */
#include "shell/c_associate.h"
#include "support/launcher_fixture.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

using Verbs = std::vector<FileTypeVerb>;

struct FileAssociationsTest : test::LauncherTest {
    FileAssociationsTest() { Make(); }
    FrmFileTypes& w() { return launcher->fileAssociations.frmFileTypes; }
    // Opens the window, sets the boxes as the player does and presses OK.
    void Register(int maps, int demo, int cin, int del, int noMod) {
        // The box values are copied into the hook because the hook stays installed after Register
        // returns.
        tp.dialogs.onShowForm = [=, this](Form& shown) {
            // An ASSERT inside the lambda returns only from the lambda, so a wrong window is
            // reported and its boxes are left alone.
            ASSERT_EQ(&shown, &w());
            w().chkMaps.SetValue(maps);
            w().chkDemo.SetValue(demo);
            w().chkCin.SetValue(cin);
            w().chkDelete.SetValue(del);
            w().chkNoMOD.SetValue(noMod);
            w().cmdAssociate.PressFromUser();
        };
        launcher->ShowFileTypes();
    }
};

// Takes the fields with the extension first and builds FileTypeVerb in its own member order:
// class, title, extension, verb, command, icon.
FileTypeVerb Verb(const std::string& ext, const std::string& cls, const std::string& title,
                  const std::string& verb, const std::string& command, const std::string& icon) {
    return {cls, title, ext, verb, command, icon};
}

const std::string kExe = "/opt/velmora/velmora";

// Each type has its own icon suffix after the comma: ,2 for maps, ,3 for demos and ,4 for cins.
Verbs MapVerbs(const std::string& open) {
    // The "open" verb carries the command built from the boxes, and the second verb only passes
    // the file through /map.
    return {Verb(".bsp", "Quake2 map (.bsp)", "Quake2 map", "open", open, kExe + ",2"),
            Verb(".bsp", "Quake2 map (.bsp)", "Quake2 map", "Velmora", kExe + " /map:\"%1\"",
                 kExe + ",2")};
}
Verbs DemoVerbs(const std::string& open) {
    return {Verb(".dm2", "Quake2 demo (.dm2)", "Quake2 demo", "open", open, kExe + ",3"),
            Verb(".dm2", "Quake2 demo (.dm2)", "Quake2 demo", "Velmora", kExe + " /map:\"%1\"",
                 kExe + ",3")};
}
Verbs CinVerbs(const std::string& open) {
    return {Verb(".cin", "Quake2 cin file (.cin)", "Quake2 cin file", "open", open, kExe + ",4"),
            Verb(".cin", "Quake2 cin file (.cin)", "Quake2 cin file", "Velmora",
                 kExe + " /map:\"%1\"", kExe + ",4")};
}
// Joins the lists in the given order, because the registered verbs are compared as an ordered
// list.
Verbs Join(std::initializer_list<Verbs> parts) {
    Verbs all;
    for (const Verbs& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(FileAssociationsTest, TheWindowOpensWithItsCaptionsAndEveryBoxTicked) {
    std::vector<std::string> seen;
    // Records each box's caption and value when the window appears, then cancels.
    tp.dialogs.onShowForm = [&](Form&) {
        for (CheckBox* b :
             {&w().chkMaps, &w().chkDemo, &w().chkCin, &w().chkDelete, &w().chkNoMOD}) {
            seen.push_back(b->Caption() + "=" + std::to_string(b->Value()));
            b->SetValue(0); // forgotten by the next opening
        }
        w().cmdClose.PressFromUser();
    };
    launcher->ShowFileTypes();
    launcher->ShowFileTypes();
    std::vector<std::string> once = {"Quake2 Maps (.bsp)=1", "Quake2 Demos (.dm2)=1",
                                     "Quake2 Cinematic  (.cin)=1",
                                     "Delete original file after copy=1", "Don't use any mod=1"};
    // Both openings must show every box ticked again, so the values cleared during the first
    // opening are not kept.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(seen, twice);
    EXPECT_EQ(w().Caption(), "Velmora File Types");
    EXPECT_EQ(w().fraFiles.Caption(), "Files to associate with Velmora");
    EXPECT_EQ(w().fraExplorer.Caption(), "When running maps etc. from explorer");
    EXPECT_EQ(w().chkDelete.ToolTipText(), "After a .bsp, .dm2 or .cin file is copied to baseq2, "
                                           "should Velmora delete the original file");
    EXPECT_EQ(w().chkNoMOD.ToolTipText(),
              "Sets the mod to nothing when running maps, demos or cins from explorer.");
    EXPECT_EQ(w().cmdAssociate.Caption(), "OK");
    EXPECT_EQ(w().cmdClose.Caption(), "Cancel");
    EXPECT_EQ(tp.dialogs.shownForms, (std::vector<std::string>{"Velmora File Types (modal)",
                                                               "Velmora File Types (modal)"}));
    EXPECT_FALSE(w().Visible());
    EXPECT_TRUE(tp.fileTypes.registered.empty()); // Cancel writes nothing
}

TEST_F(FileAssociationsTest, OKRegistersTheTickedTypesWithBothVerbs) {
    // Every open command starts this way. A ticked delete box adds /delfile, and a ticked no-mod
    // box adds /mod:\"\" after it, in that order.
    const std::string full = kExe + " /map:\"%1\" /go:now /end /dontsave /nomap";
    struct Case {
        const char* what;
        int maps, demo, cin, del, noMod;
        Verbs expected;
    } cases[] = {
        {"everything", 1, 1, 1, 1, 1,
         Join({MapVerbs(full + " /delfile /mod:\"\""), DemoVerbs(full + " /delfile /mod:\"\""),
               CinVerbs(full + " /delfile /mod:\"\"")})},
        {"only demos", 0, 1, 0, 1, 1, DemoVerbs(full + " /delfile /mod:\"\"")},
        {"both options cleared", 1, 0, 1, 0, 0, Join({MapVerbs(full), CinVerbs(full)})},
        {"only the mod cleared", 0, 0, 1, 1, 0, CinVerbs(full + " /delfile")},
        {"only the deletion cleared", 1, 0, 0, 0, 1, MapVerbs(full + " /mod:\"\"")},
        {"no type", 0, 0, 0, 1, 1, {}},
    };
    // registered is cleared for each case so it holds only that case's verbs. Types come in map,
    // demo, cin order, each with its open verb first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tp.fileTypes.registered.clear();
        Register(c.maps, c.demo, c.cin, c.del, c.noMod);
        EXPECT_EQ(tp.fileTypes.registered, c.expected);
        EXPECT_FALSE(w().Visible());
    }
}

// A program path with blanks goes into the commands and the icon without quotes; only %1 is
// quoted.
TEST_F(FileAssociationsTest, AFolderWithBlanksIsNamedUnquotedAndTwiceRegistersTheSame) {
    tp.fileTypes.programPath = "/home/me/My Games/Velmora 2/velmora";
    Register(0, 0, 1, 0, 0);
    Verbs first = tp.fileTypes.registered;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].command, "/home/me/My Games/Velmora 2/velmora /map:\"%1\" /go:now /end "
                                "/dontsave /nomap");
    EXPECT_EQ(first[1].command, "/home/me/My Games/Velmora 2/velmora /map:\"%1\"");
    EXPECT_EQ(first[1].icon, "/home/me/My Games/Velmora 2/velmora,4");
    // Registering the same boxes again hands over the same two verbs a second time, so the
    // recording holds them twice.
    Register(0, 0, 1, 0, 0);
    EXPECT_EQ(tp.fileTypes.registered, Join({first, first}));
}

TEST_F(FileAssociationsTest, WhatTheDesktopRefusedIsToldOnceAfterTheWindowCloses) {
    // A failure text from the desktop makes the launcher show one message after the window closes,
    // quoting that text.
    tp.fileTypes.failure = "Can't write '/home/me/.config/mimeapps.list': Permission denied.";
    tp.dialogs.ExpectMessage("Velmora could not register every file type:\r\n"
                             "Can't write '/home/me/.config/mimeapps.list': Permission denied.",
                             "File Types Not Registered", MsgButtons::OK, MsgIcon::Exclamation,
                             MsgAnswer::OK);
    Register(1, 1, 1, 1, 1);
    EXPECT_EQ(tp.fileTypes.registered.size(), 6u); // every type is tried
    EXPECT_FALSE(w().Visible());
    // A registration the desktop took says nothing.
    tp.fileTypes.failure.clear();
    // No message is queued for this registration.
    Register(1, 0, 0, 1, 1);
}

// Fills every field, empties one per case through a member pointer, and expects that field's error
// number, source and text.
TEST(CAssociateTest, AnEmptyFieldRaisesItsErrorBeforeAnythingIsRegistered) {
    struct Case {
        // Points to the CAssociate field that this case empties.
        std::string CAssociate::*emptied;
        int number;
        const char* description;
    } cases[] = {
        {&CAssociate::Title, 922, "Associate Class - Application title not specified"},
        {&CAssociate::Class, 926, "Associate Class - Application Class name not specified"},
        {&CAssociate::AppCommand, 930,
         "Associate Class - Command line of the program not specified"},
        {&CAssociate::MenuItem, 932, "Associate Class - Menu Item of program not specified"},
    };
    test::RecordingFileTypes types;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        CAssociate a(types);
        a.Title = "Quake2 map";
        a.Class = "Quake2 map (.bsp)";
        a.Extension = ".bsp";
        a.AppCommand = "/opt/velmora/velmora /map:\"%1\"";
        a.DefaultIcon = "/opt/velmora/velmora,2";
        a.MenuItem = "Velmora";
        a.*c.emptied = "";
        try {
            a.Associate();
            // Reached only if Associate returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const AssociateError& e) {
            EXPECT_EQ(e.Number, c.number);
            EXPECT_EQ(e.Source, "Associate Class");
            EXPECT_EQ(e.Description(), c.description);
        }
    }
    // No case registered anything, so every check runs before anything is handed over.
    EXPECT_TRUE(types.registered.empty());

    // The checks run in order: with every field empty the title's error comes first; an empty
    // extension or icon is no error.
    CAssociate bare(types);
    try {
        bare.Associate();
        ADD_FAILURE() << "no error";
    } catch (const AssociateError& e) {
        EXPECT_EQ(e.Number, 922);
    }
    bare.Title = "t";
    bare.Class = "c";
    bare.AppCommand = "x";
    bare.MenuItem = "open";
    // With only the four checked fields set, the empty extension and icon are passed on as empty
    // strings.
    bare.Associate();
    EXPECT_EQ(types.registered, (Verbs{{"c", "t", "", "open", "x", ""}}));
}

} // namespace
} // namespace vel
