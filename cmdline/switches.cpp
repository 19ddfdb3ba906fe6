/*
 * Applies the launcher's start-up switches to the main form in a fixed order, all from
 * ProcessCommandLine. Each switch is read through Routines and sets a form control, loads a
 * profile, picks a mod or places a map through NamedFile. "/use:" comes first, so switches after
 * it override what the profile loaded, and "/go:" comes last, so a launch it starts uses every
 * earlier setting. Problems are shown in message boxes, and some of them close the launcher
 * through Startup.
 */
#include "cmdline/switches.h"

#include "configs/profile_file.h"
#include "core/shared_routines.h"
#include "core/text.h"
#include "launch/deathmatch_flags.h"
#include "launch/launching.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace vel {

void Switches::ProcessCommandLine() {
    r_.WriteLog("Processing full command line...");
    if (r_.SwitchGiven("/use:")) UseProfile();
    if (r_.SwitchGiven("/dmflag:")) {
        r_.WriteLog("\tsetting command line dmflags...");
        // A value that does not read as a number sets the flags to 0.
        flags_.SetDMFlags(ReadNumber(r_.SwitchValue("/dmflag:")).value_or(0));
    }
    if (r_.SwitchGiven("/mod:")) Mod();
    if (r_.SwitchGiven("/fraglimit:")) {
        r_.WriteLog("\tsetting command line fraglimit...");
        frm_.txtFrag.SetText(r_.SwitchValue("/fraglimit:"));
    }
    if (r_.SwitchGiven("/timelimit:")) {
        r_.WriteLog("\tsetting command line time limit...");
        frm_.txtTime.SetText(r_.SwitchValue("/timelimit:"));
    }
    if (r_.SwitchGiven("/maxclients:")) {
        r_.WriteLog("\tsetting command line max clients...");
        frm_.txtMaxPlayers.SetText(r_.SwitchValue("/maxclients:"));
    }
    if (r_.SwitchGiven("/hostname:")) {
        r_.WriteLog("\tsetting command line host name and enabling multiplayer options");
        frm_.cboHostName.SetText(r_.SwitchValue("/hostname:"));
        frm_.chkMPOptions.SetValue(1);
    }
    if (r_.SwitchGiven("/joingame")) {
        r_.WriteLog("\tsetting Velmora for joining a game...");
        frm_.optHost[1].SetValue(true);
        frm_.chkMPOptions.SetValue(1);
    }
    if (r_.SwitchGiven("/hostgame")) {
        r_.WriteLog("\tsetting Velmora for hosting a game...");
        frm_.optHost[0].SetValue(true);
        frm_.chkMPOptions.SetValue(1);
    }
    if (r_.SwitchGiven("/multi:")) {
        std::string v = r_.SwitchValue("/multi:");
        // Only the exact lower-case words "no", "off" and "false" turn the options off; anything
        // else, including an empty value or "NO", turns them on.
        if (v == "no" || v == "off" || v == "false") {
            frm_.chkMPOptions.SetValue(0);
            r_.WriteLog("\tforcing multiplayer options to OFF...");
        } else {
            frm_.chkMPOptions.SetValue(1);
            r_.WriteLog("\tforcing multiplayer options to ON...");
        }
    }
    if (r_.SwitchGiven("/addcom:")) {
        r_.WriteLog("\tadding /addcom: text to Quake2 command line...");
        frm_.cboAddidCommand.SetText(r_.Switches().Find("/addcom:")->value);
    }
    // The desktop gives "/map:" alone when the launcher is started from its menu entry
    // without a file; the chosen map then stays.
    const SwitchWord* map = r_.Switches().Find("/map:");
    // map->whole goes along so that NamedFile refuses a name the command line could not carry
    // whole.
    if (map && !map->value.empty()) {
        r_.WriteLog("\tsetting command line map...");
        frm_.cboMapName.SetText(named_.MapToUse(map->value, map->whole));
    }
    // Runs after the map is set, so a launch from "/go:" uses that map.
    if (r_.SwitchGiven("/go:")) Go();
    r_.WriteLog("completed command line...");
}

void Switches::UseProfile() {
    r_.WriteLog("\t/use: used...");
    const SwitchWord& given = *r_.Switches().Find("/use:");
    std::string name = given.value;
    // ".vel" is added only when the name as given is not a file and does not already end in it:
    // "fast" becomes "fast.vel", while "fast.VEL" is left alone.
    if (!r_.FileExists(name) && !EndsWithIgnoringCase(name, ".vel")) name += ".vel";
    // A value not read whole counts as missing, even when a file with the shortened name exists.
    if (given.whole && r_.FileExists(name)) {
        r_.WriteLog("\tloading settings from file...");
        profiles_.GetSettingsFromFile(name);
        return;
    }
    r_.WriteLog("\t#/use: files not found, closing Velmora");
    // OK goes on loading without a profile; only Cancel closes the launcher.
    if (r_.MsgBox("The Velmora settings file specified in the command line\r\ndoes not exist (" +
                      r_.platform().files.ShownPath(name) + ").",
                  MsgButtons::OKCancel, MsgIcon::Critical,
                  "Settings File Does Not Exist") == MsgAnswer::Cancel)
        startup_.CloseLauncher();
}

void Switches::Mod() {
    std::string name = r_.SwitchValue("/mod:");
    // No name (as "Don't use any mod" gives) is the game's own directory.
    if (name.empty() || r_.FileExists(name)) {
        frm_.cboPatchName.SetText(name);
        r_.WriteLog("\tsetting command line mod...");
        return;
    }
    // OK keeps the mod already selected; only Cancel closes the launcher.
    if (r_.MsgBox("The '" + name +
                      "' mod specified in the command line was not found\r\nin the "
                      "Quake directory.",
                  MsgButtons::OKCancel, MsgIcon::Critical, "MOD Not Found") == MsgAnswer::Cancel) {
        r_.WriteLog("\t#mod not found, closing Velmora");
        startup_.CloseLauncher();
    }
}

void Switches::WaitError() {
    r_.MsgBox("/go:wait x failed: unable to detremin delay\r\nNote x MUST be at least 1",
              MsgButtons::OK, MsgIcon::Critical, "/go:wait x Failed!");
}

namespace {
// The delay of "/go:wait x": the words after "wait" up to the next switch, or nothing when no
// blank parts "wait" from what follows ("/go:wait5", or nothing after it).
std::optional<std::string> DelayOf(const ProgramSwitches& line) {
    const std::vector<SwitchWord>& words = line.Words();
    // Traces: "/go:wait 5" as one word gives " 5"; "/go:wait" followed by the word "5" gives " 5"
    // from WordsAfter; "/go:wait5" gives nothing. The prefix test runs before substr(4), so that
    // call only ever sees values of four or more characters.
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].key != "/go:" || !EqualIgnoringCase(words[i].value.substr(0, 4), "wait"))
            continue;
        std::string rest = words[i].value.substr(4);
        if (!rest.empty()) {
            if (rest[0] != ' ') return std::nullopt;
            return rest;
        }
        // "wait" as the last word leaves no delay to read.
        if (i + 1 == words.size()) return std::nullopt;
        for (const std::string& after : line.WordsAfter(i))
            rest += " " + after;
        return rest;
    }
    return std::nullopt;
}
} // namespace

void Switches::Go() {
    const ProgramSwitches& line = r_.Switches();
    if (line.GoSays("now")) {
        r_.WriteLog("\t/go:now used, launching Quake2...");
        launching_.cmdRun_Quake_Click();
        if (r_.SwitchGiven("/end")) {
            r_.WriteLog("\t/end used, closing Velmora...");
            launching_.CloseAfterLaunch();
        }
    } else if (line.GoSays("ask")) {
        r_.WriteLog("\t/go:ask used. asking to launch quake2...");
        if (r_.MsgBox("Launch Quake2 with these settings now?", MsgButtons::YesNo,
                      MsgIcon::Question, "Start Now?") == MsgAnswer::Yes) {
            r_.WriteLog("\t\tYES - launching Quake2...");
            launching_.cmdRun_Quake_Click();
            if (r_.SwitchGiven("/end")) {
                r_.WriteLog("\t\t/end used closing Velmora...");
                launching_.CloseAfterLaunch();
            }
        } else {
            r_.WriteLog("\t\tNO - continueing to load Velmora...");
        }
    } else if (line.GoBegins("wait")) {
        r_.WriteLog("\t/go:wait used...");
        std::optional<std::string> delay = DelayOf(line);
        if (!delay) {
            r_.WriteLog("\t\t#unable to work out wait time, closing Velmora");
            WaitError();
            startup_.CloseLauncher();
        }
        // The delay is trimmed, read as a number and rounded; text that does not read as a number
        // becomes 0 and so fails the check below.
        double seconds = RoundHalfEven(ReadNumber(Trim(*delay)).value_or(0));
        // A delay beyond the integer range cannot be counted: the error, as for no delay.
        if (seconds > INT_MAX) {
            WaitError();
            return;
        }
        // Negatives are clamped to INT_MIN before the cast, so the cast never overflows, and the
        // clamped value then fails the check below; "-1e12" becomes INT_MIN.
        int wait = static_cast<int>(std::max(seconds, static_cast<double>(INT_MIN)));
        if (wait < 1) {
            WaitError();
            return;
        }
        r_.WriteLog("\t\tStarting timer to launch quake2...");
        // ShowWait always receives at least 1 whole second.
        launching_.ShowWait(wait);
    } else {
        r_.WriteLog("\tinvalid /go: command");
        // An unknown "/go:" value only warns; loading carries on.
        r_.MsgBox("/go: command line option not understood. /go: usage is :\r\n/go:<now|ask|wait "
                  "x>\r\nWhere x is the number of seconds to wait",
                  MsgButtons::OK, MsgIcon::None);
    }
}

} // namespace vel
