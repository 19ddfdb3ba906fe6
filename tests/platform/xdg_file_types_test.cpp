/*
 * Tests how the launcher registers its file types with an XDG desktop, first as pure text
 * functions and then through XdgFileTypes writing real files in a temporary folder.
 * QuoteExecArgument, EscapeDesktopValue and ExecFromCommand turn a command line with a %1
 * placeholder into a desktop entry's Exec value. MimeAppsWith and MimePackageWith rewrite
 * mimeapps.list and the MIME package, and the tests show that a repeated rewrite gives the same
 * text. The fixture wires XdgFileTypes into a Launcher and ticks the file-types form from a dialog
 * callback, so each Register runs the form as a user would; the tests then read back the written
 * files and the failure message.
 */
#include "platform/posix/desktop_entry.h"
#include "platform/posix/mime_apps_list.h"
#include "platform/posix/mime_package.h"
#include "platform/posix/xdg_file_types.h"
#include "support/launcher_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace vel {
namespace {

using test::TempDir;

TEST(DesktopExec, ArgumentsAreQuotedAndEscapedAsTheDesktopReadsThem) {
    struct Case {
        const char* arg;
        const char* quoted;
    } cases[] = {
        {"/usr/bin/velmora", "/usr/bin/velmora"},
        {"/go:now", "/go:now"},
        {"/home/me/My Games/velmora", "\"/home/me/My Games/velmora\""},
        {"/mod:\"\"", "\"/mod:\\\"\\\"\""},
        {"/opt/$HOME/`x`/velmora", "\"/opt/\\$HOME/\\`x\\`/velmora\""},
        {"/opt/100%/velmora", "/opt/100%%/velmora"},
        {"/opt/a\\b;c", "\"/opt/a\\\\b;c\""},
        {"", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteExecArgument(c.arg), c.quoted) << c.arg;
    // In the file every backslash is doubled once more.
    EXPECT_EQ(EscapeDesktopValue("\"/mod:\\\"\\\"\"\n"), "\"/mod:\\\\\"\\\\\"\"\\n");
}

// The quoted %1 becomes a bare %f: a /map: prefix goes in any letter case, while /use: stays
// attached. A quoted switch value loses its inner quotes, and the whole argument is quoted again
// if it holds a space.
TEST(DesktopExec, TheShellsFileBecomesTheDesktopsOwnArgument) {
    const std::string exe = "/home/me/My Games/velmora";
    struct Case {
        std::string program, command, exec;
    } cases[] = {
        // The file stands alone, as xdg-open's own parser and GLib both expand it; a quoted
        // switch value loses its quotes, which the program puts back where needed.
        {exe, exe + " /map:\"%1\" /go:now /end /dontsave /nomap /delfile /mod:\"\"",
         "\"/home/me/My Games/velmora\" %f /go:now /end /dontsave /nomap /delfile /mod:"},
        {exe, exe + " /map:\"%1\"", "\"/home/me/My Games/velmora\" %f"},
        {"/usr/bin/velmora", "/usr/bin/velmora \"%1\"", "/usr/bin/velmora %f"},
        {"/usr/bin/velmora", "/usr/bin/velmora /MAP:\"%1\" /mod:\"my mod\"",
         "/usr/bin/velmora %f \"/mod:my mod\""},
        {"/usr/bin/velmora", "/usr/bin/velmora /use:\"%1\"", "/usr/bin/velmora /use:%f"},
        {exe, "/elsewhere/velmora /map:\"%1\"", ""},
        {"/usr/bin/vel", "/usr/bin/velmora /map:\"%1\"", ""},
    };
    // The last two cases show that a command naming another folder, or a program path that is only
    // the start of the command's first word, gives an empty Exec.
    for (const Case& c : cases)
        EXPECT_EQ(ExecFromCommand(c.program, c.command), c.exec) << c.command;
}

// With the default flag true, the entry moves to the front of the type's default list, is dropped
// from Removed Associations and is added under a new Added Associations group at the end; every
// other line, comment and group is kept byte for byte.
TEST(MimeAppsList, OnlyTheTypesLinesChangeAndEverythingElseIsKept) {
    const std::string old = "# mine\n"
                            "[Default Applications]\n"
                            "text/plain=gedit.desktop;\n"
                            "application/x-quake2-map=other.desktop;velmora-open.desktop;\n"
                            "\n"
                            "[Removed Associations]\n"
                            "application/x-quake2-map=velmora-open.desktop;\n"
                            "image/png=gimp.desktop;\n"
                            "\n"
                            "[Other Group]\n"
                            "key = value\n";
    EXPECT_EQ(MimeAppsWith(old, "application/x-quake2-map", "velmora-open.desktop", true),
              "# mine\n"
              "[Default Applications]\n"
              "text/plain=gedit.desktop;\n"
              "application/x-quake2-map=velmora-open.desktop;other.desktop;\n"
              "\n"
              "[Removed Associations]\n"
              "image/png=gimp.desktop;\n"
              "\n"
              "[Other Group]\n"
              "key = value\n"
              "\n"
              "[Added Associations]\n"
              "application/x-quake2-map=velmora-open.desktop;\n");
    const std::string added = "[Added Associations]\n"
                              "video/x-quake2-cinematic=mpv.desktop\n"
                              "\n"
                              "[Default Applications]\n"
                              "video/x-quake2-cinematic=mpv.desktop\n";
    // With the flag false, only Added Associations gains the entry, appended after the existing
    // one with a ";" added; Default Applications is left alone.
    EXPECT_EQ(MimeAppsWith(added, "video/x-quake2-cinematic", "velmora-velmora.desktop", false),
              "[Added Associations]\n"
              "video/x-quake2-cinematic=mpv.desktop;velmora-velmora.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "video/x-quake2-cinematic=mpv.desktop\n");
    // A type named twice in a group becomes one line, so a second registration changes nothing.
    const std::string twice = "[Removed Associations]\n"
                              "application/x-quake2-map=a.desktop;velmora-open.desktop;\n"
                              "x=y\n"
                              "application/x-quake2-map=velmora-open.desktop;b.desktop;a.desktop\n";
    const std::string once =
        MimeAppsWith(twice, "application/x-quake2-map", "velmora-open.desktop", false);
    // Both lines for the type in Removed Associations merge into the first line's place without
    // the entry, and a.desktop, named twice, appears once.
    EXPECT_EQ(once, "[Removed Associations]\n"
                    "application/x-quake2-map=a.desktop;b.desktop;\n"
                    "x=y\n"
                    "\n"
                    "[Added Associations]\n"
                    "application/x-quake2-map=velmora-open.desktop;\n");
    EXPECT_EQ(MimeAppsWith(once, "application/x-quake2-map", "velmora-open.desktop", false), once);
    // From empty text both groups are created, Default Applications first.
    EXPECT_EQ(MimeAppsWith("", "application/x-quake2-demo", "velmora-open.desktop", true),
              "[Default Applications]\n"
              "application/x-quake2-demo=velmora-open.desktop;\n"
              "\n"
              "[Added Associations]\n"
              "application/x-quake2-demo=velmora-open.desktop;\n");
}

// The package is rebuilt from a fixed header, keeping only the old mime-type elements that are
// well formed and name another type, then appending the given type's element; each case also
// checks that a second call returns its first result unchanged.
TEST(MimePackage, OnlyWellFormedElementsAreKeptSoASecondRewriteChangesNothing) {
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    const std::string demo = "  <mime-type type=\"application/x-quake2-demo\">\n"
                             "    <comment>Quake2 demo &amp; more</comment>\n"
                             "    <glob pattern=\"*.dm2\"/>\n"
                             "  </mime-type>\n";
    const MimeTypeInfo map{"application/x-quake2-map", "Quake2 map", "application-x-quake2-map",
                           "*.bsp", ""};
    const std::string mapElement = "  <mime-type type=\"application/x-quake2-map\">\n"
                                   "    <comment>Quake2 map</comment>\n"
                                   "    <icon name=\"application-x-quake2-map\"/>\n"
                                   "    <glob pattern=\"*.bsp\"/>\n"
                                   "  </mime-type>\n";
    struct Case {
        const char* why;
        std::string old;
        std::string kept; // the old elements that stay, before the map's
    } cases[] = {
        {"a well-formed element of another type", head + demo + "</mime-info>\n", demo},
        {"an open tag that never ends (found by fuzzing)",
         "  <mime-type type=\"application/x-quake2-map\"  </mime-type>\n"
         "  <mime-type type=\"  </mime-type>\n\"",
         ""},
        {"a type attribute that runs past the element",
         "  <mime-type type=\"  </mime-type>\n\">\n  </mime-type>\n", ""},
        {"a tag left open", "  <mime-type type=\"a/b\">\n    <comment>x\n  </mime-type>\n", ""},
        {"a bare \"&\"", "  <mime-type type=\"a/b\">\n    <comment>R&D</comment>\n  </mime-type>\n",
         ""},
        {"an attribute without quotes",
         "  <mime-type type=\"a/b\">\n    <glob pattern=*.x/>\n  </mime-type>\n", ""},
        {"a control byte",
         "  <mime-type type=\"a/b\">\n    <comment>\x01</comment>\n  </mime-type>\n", ""},
        {"bytes that are not UTF-8",
         "  <mime-type type=\"a/b\">\n    <comment>caf\xE9</comment>\n  </mime-type>\n", ""},
        {"the same type twice: the first stays", demo + demo, demo},
    };
    for (const Case& c : cases) {
        std::string once = MimePackageWith(c.old, map);
        EXPECT_EQ(once, head + c.kept + mapElement + "</mime-info>\n") << c.why;
        EXPECT_EQ(MimePackageWith(once, map), once) << c.why;
    }
}

// The launcher's registration of every type through the real XDG files.
struct XdgFileTypesTest : test::LauncherTest {
    // data and config are the folders XdgFileTypes writes under, inside the fixture's temporary
    // folder; exe holds a space, so the Exec value must be quoted.
    std::string data = tp.dir / "data", config = tp.dir / "config";
    std::string exe = tp.dir / "My Games/velmora";
    std::unique_ptr<XdgFileTypes> xdg;
    std::unique_ptr<Platform> xdgPlatform;
    std::unique_ptr<Launcher> registrar;
    XdgFileTypesTest() { UseProgram(exe); }
    // Builds the chain again for another program path; the old Launcher is released first, before
    // the objects it was built from are replaced.
    void UseProgram(const std::string& program) {
        registrar.reset();
        xdg = std::make_unique<XdgFileTypes>(program, data, config, "/usr/bin:/bin");
        xdgPlatform = std::make_unique<Platform>(
            Platform{tp.dialogs, tp.files, tp.settings, tp.shell, tp.clock, tp.log, "", *xdg});
        registrar = std::make_unique<Launcher>(*xdgPlatform, "");
    }

    // ShowFileTypes shows the form through the dialogs fake, and the callback, run while the form
    // is shown, ticks the five boxes and presses Associate as a user would.
    void Register(bool maps, bool demo, bool cin, bool del = true, bool noMod = true) {
        FileAssociations& a = registrar->fileAssociations;
        tp.dialogs.onShowForm = [&](Form&) {
            a.frmFileTypes.chkMaps.SetValue(maps);
            a.frmFileTypes.chkDemo.SetValue(demo);
            a.frmFileTypes.chkCin.SetValue(cin);
            a.frmFileTypes.chkDelete.SetValue(del);
            a.frmFileTypes.chkNoMOD.SetValue(noMod);
            a.frmFileTypes.cmdAssociate.PressFromUser();
        };
        registrar->ShowFileTypes();
    }
    // Reads a file under the fixture folder, giving "<missing>" for one that cannot be read, so an
    // absent file compares like any content.
    std::string File(const std::string& rel) const {
        return tp.dir.ReadFile(rel).value_or("<missing>");
    }
    // The program path is quoted because it holds a space, then followed by %f.
    std::string Exec() const { return "\"" + exe + "\" %f"; }
    // Builds the exact text of a generated entry, whose lines and order must match byte for byte.
    std::string Entry(const std::string& name, const std::string& exec,
                      const std::string& type) const {
        return "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=" +
               name + "\nExec=" + exec +
               "\n"
               "Icon=velmora\n"
               "Terminal=false\n"
               "MimeType=" +
               type + ";\nNoDisplay=true\n";
    }
    // Expects one exclamation message answered OK, made of a fixed line, a CRLF and then the
    // failure lines.
    void ExpectFailure(const std::string& lines) {
        tp.dialogs.ExpectMessage("Velmora could not register every file type:\r\n" + lines,
                                 "File Types Not Registered", MsgButtons::OK, MsgIcon::Exclamation,
                                 MsgAnswer::OK);
    }
};

TEST_F(XdgFileTypesTest, EachTickedTypeGetsItsOwnEntryPerVerbAndEarlierOnesStay) {
    // The shared entries of an earlier version serve the types not registered now until each
    // has an entry of its own, hidden from menus meanwhile (the menu lists the launcher once);
    // one serving none of ours goes at once.
    const std::string shared =
        "[Desktop Entry]\r\nName=Velmora\r\nMimeType=application/x-quake2-map;"
        "Application/X-Quake2-Demo;video/x-quake2-cinematic;\r\n"
        "Exec=velmora %f\r\nCategories=Game;\r\n";
    tp.dir.WriteFile("data/applications/velmora-velmora.desktop", shared);
    tp.dir.WriteFile("data/applications/velmora-open.desktop", "[Desktop Entry]\n");
    tp.dir.WriteFile("data/applications/velmora-other.desktop", "[Desktop Entry]\n");
    // Only demos are ticked: the demo type, written in another letter case, leaves the shared
    // entry's MimeType, and the entry gains NoDisplay=true, loses Categories and keeps its CRLF
    // line ends; the empty open entry is removed and the other one is left.
    Register(false, true, false);
    EXPECT_EQ(File("data/applications/velmora-velmora.desktop"),
              "[Desktop Entry]\r\nNoDisplay=true\r\nName=Velmora\r\n"
              "MimeType=application/x-quake2-map;video/x-quake2-cinematic;\r\n"
              "Exec=velmora %f\r\n");
    EXPECT_EQ(File("data/applications/velmora-open.desktop"), "<missing>");
    EXPECT_EQ(File("data/applications/velmora-other.desktop"), "[Desktop Entry]\n");
    // With both options ticked, the open entry's Exec ends in /delfile and an empty /mod:.
    const std::string all = " /go:now /end /dontsave /nomap /delfile /mod:";
    EXPECT_EQ(File("data/applications/velmora-dm2-open.desktop"),
              Entry("Play in Quake 2", Exec() + all, "application/x-quake2-demo"));
    EXPECT_EQ(File("data/applications/velmora-dm2-velmora.desktop"),
              Entry("Velmora - Marrow Edition", Exec(), "application/x-quake2-demo"));
    EXPECT_EQ(File("data/applications/velmora-bsp-open.desktop"), "<missing>");
    EXPECT_EQ(File("data/mime/packages/velmora.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-quake2-demo\">\n"
              "    <comment>Quake2 demo</comment>\n"
              "    <icon name=\"application-x-quake2-demo\"/>\n"
              "    <glob pattern=\"*.dm2\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // Maps and cinematics later, without the options: the demos keep theirs.
    Register(true, false, true, false, false);
    // Without the options, the new entries stop after /nomap, while the demo entry from the first
    // run stays as it was.
    const std::string none = " /go:now /end /dontsave /nomap";
    EXPECT_EQ(File("data/applications/velmora-bsp-open.desktop"),
              Entry("Play in Quake 2", Exec() + none, "application/x-quake2-map"));
    EXPECT_EQ(File("data/applications/velmora-cin-open.desktop"),
              Entry("Play in Quake 2", Exec() + none, "video/x-quake2-cinematic"));
    EXPECT_EQ(File("data/applications/velmora-dm2-open.desktop"),
              Entry("Play in Quake 2", Exec() + all, "application/x-quake2-demo"));
    // Each type's open entry becomes its default, and both of its entries are added with the open
    // one first.
    EXPECT_EQ(File("config/mimeapps.list"),
              "[Default Applications]\n"
              "application/x-quake2-demo=velmora-dm2-open.desktop;\n"
              "application/x-quake2-map=velmora-bsp-open.desktop;\n"
              "video/x-quake2-cinematic=velmora-cin-open.desktop;\n"
              "\n"
              "[Added Associations]\n"
              "application/x-quake2-demo=velmora-dm2-open.desktop;velmora-dm2-velmora.desktop;\n"
              "application/x-quake2-map=velmora-bsp-open.desktop;velmora-bsp-velmora.desktop;\n"
              "video/x-quake2-cinematic=velmora-cin-open.desktop;velmora-cin-velmora.desktop;\n");
    // Once every type in the shared entry has entries of its own, the shared entry is removed, and
    // the package holds all three types.
    EXPECT_EQ(File("data/applications/velmora-velmora.desktop"), "<missing>");
    std::string package = File("data/mime/packages/velmora.xml");
    EXPECT_NE(package.find("<comment>Quake2 demo</comment>"), std::string::npos);
    EXPECT_NE(package.find("<comment>Quake2 map</comment>"), std::string::npos);
    EXPECT_NE(package.find("<comment>Quake2 cin file</comment>"), std::string::npos);
}

// A second full registration must leave every file byte-identical, keep the existing text/plain
// default at the very start of mimeapps.list (rfind at 0 tests a prefix), and give a package equal
// to the one in the source tree's desktop folder.
TEST_F(XdgFileTypesTest, RegisteringTwiceGivesTheSameFilesAsTheInstalledPackage) {
    tp.dir.WriteFile("config/mimeapps.list", "[Default Applications]\ntext/plain=gedit.desktop;\n");
    Register(true, true, true);
    std::vector<std::string> files = {"data/mime/packages/velmora.xml", "config/mimeapps.list"};
    for (const char* type : {"bsp", "dm2", "cin"})
        for (const char* verb : {"open", "velmora"})
            files.push_back(std::string("data/applications/velmora-") + type + "-" + verb +
                            ".desktop");
    std::vector<std::string> first;
    for (const std::string& f : files)
        first.push_back(File(f));
    Register(true, true, true);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(File(files[i]), first[i]) << files[i];
    EXPECT_EQ(first[1].rfind("[Default Applications]\ntext/plain=gedit.desktop;\n", 0), 0u);
    // What an installation declares is what a registration of every type writes.
    std::ifstream installed(VELMORA_SOURCE_DIR "/desktop/velmora.xml", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(installed), {}), first[0]);
}

TEST_F(XdgFileTypesTest, AnEntryThatCannotBeWrittenIsToldAndNoDefaultNamesIt) {
    // A plain file where the applications folder belongs makes both map entries fail with "Not a
    // directory"; the package is still written, mimeapps.list is not changed, and the form closes
    // after the message.
    tp.dir.WriteFile("data/applications", "not a folder");
    tp.dir.WriteFile("config/mimeapps.list", "[Added Associations]\nimage/png=gimp.desktop;\n");
    ExpectFailure("Can't write '" + data +
                  "/applications/velmora-bsp-open.desktop': Not a directory.\r\n"
                  "Can't write '" +
                  data + "/applications/velmora-bsp-velmora.desktop': Not a directory.");
    Register(true, false, false);
    EXPECT_EQ(File("data/applications"), "not a folder");
    EXPECT_NE(File("data/mime/packages/velmora.xml").find("*.bsp"), std::string::npos);
    EXPECT_EQ(File("config/mimeapps.list"), "[Added Associations]\nimage/png=gimp.desktop;\n");
    EXPECT_FALSE(registrar->fileAssociations.frmFileTypes.Visible());
}

TEST_F(XdgFileTypesTest, ADefaultsListThatCannotBeWrittenIsToldOnce) {
    // Two types would change the read-only list, yet its failure is reported in a single line, and
    // the entries are still written.
    tp.dir.WriteFile("config/mimeapps.list", "[Added Associations]\nimage/png=gimp.desktop;\n");
    ASSERT_EQ(chmod((config + "/mimeapps.list").c_str(), 0444), 0);
    ExpectFailure("Can't write '" + config + "/mimeapps.list': Permission denied.");
    Register(true, true, false);
    EXPECT_EQ(File("config/mimeapps.list"), "[Added Associations]\nimage/png=gimp.desktop;\n");
    EXPECT_EQ(File("data/applications/velmora-dm2-velmora.desktop"),
              Entry("Velmora - Marrow Edition", Exec(), "application/x-quake2-demo"));
}

// A FIFO in the place of a file the desktop keeps would hold the window for ever, waiting for
// a writer: it is no file to read, and is told.
TEST_F(XdgFileTypesTest, AFifoInTheDefaultsListsPlaceIsToldNotWaitedOn) {
    // Reading a FIFO would block until a writer appears, so it is reported as unreadable and left
    // in place as a FIFO.
    std::filesystem::create_directories(config);
    ASSERT_EQ(mkfifo((config + "/mimeapps.list").c_str(), 0600), 0);
    ExpectFailure("Can't read '" + config + "/mimeapps.list'.");
    Register(true, false, false);
    EXPECT_EQ(std::filesystem::status(config + "/mimeapps.list").type(),
              std::filesystem::file_type::fifo);
}

// A program path holding "%" or bytes that are not UTF-8 is refused before anything is written, so
// neither the data nor the config folder is created; UseProgram rebuilds the chain for each case.
TEST_F(XdgFileTypesTest, AProgramPathTheDesktopCannotStartIsToldAndNothingIsWritten) {
    struct Case {
        std::string program, why;
    } cases[] = {
        {tp.dir / "100%/velmora", "Velmora's own path holds a \"%\", which the desktop cannot "
                                  "start: '" +
                                      tp.dir / "100%/velmora" + "'."},
        {tp.dir / "caf\xE9/velmora", "Velmora's own path is not UTF-8 text, which a desktop entry "
                                     "cannot hold: '" +
                                         tp.dir / "caf\xE9/velmora" + "'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        UseProgram(c.program);
        ExpectFailure(c.why);
        Register(true, true, true);
        EXPECT_FALSE(std::filesystem::exists(data));
        EXPECT_FALSE(std::filesystem::exists(config));
    }
}

// Two planted compiler scripts append their folder name and first argument to a ran file. The
// working directory is set to here, so only an absolute PATH entry may be searched: ".", "here",
// "./" and empty entries, which POSIX reads as the current directory, must never reach the script
// in here.
TEST(XdgHelpers, TheMimeCompilerIsTakenOnlyFromAnAbsolutePathFolder) {
    test::TempDir dir;
    // Each planted compiler leaves its folder's name and the folder it was given.
    for (const char* folder : {"here", "bin"}) {
        dir.WriteFile(std::string(folder) + "/update-mime-database",
                      std::string("#!/bin/sh\nprintf '%s %s\\n' ") + folder +
                          " \"$1\" >> \"$(dirname \"$0\")/../ran\"\n");
        chmod((dir / folder + "/update-mime-database").c_str(), 0755);
    }
    // The working directory is restored at the end, and the EXPECT checks in between do not end
    // the function early.
    auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "here");
    struct Case {
        std::string path, ran;
    } cases[] = {
        {":" + dir / "bin", "bin " + dir / "data/mime\n"},
        {".:here:./:" + dir / "bin", "bin " + dir / "data/mime\n"},
        {"", "<missing>"},
        {"::.", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove_all(dir / "data");
        std::filesystem::remove(dir / "ran");
        XdgFileTypes xdg(dir / "velmora", dir / "data", dir / "config", c.path);
        // Register returns an empty string whether or not a compiler is found; when one is found,
        // it is run on the data folder's mime subfolder.
        EXPECT_EQ(xdg.Register({"Quake2 map (.bsp)", "Quake2 map", ".bsp", "open",
                                dir / "velmora /map:\"%1\"", dir / "velmora,2"}),
                  "");
        EXPECT_EQ(dir.ReadFile("ran").value_or("<missing>"), c.ran);
    }
    std::filesystem::current_path(before);
}

} // namespace
} // namespace vel
