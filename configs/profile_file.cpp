#include "configs/profile_file.h"

#include "core/text.h"
#include "launch/deathmatch_flags.h"

#include <vector>

namespace vel {

namespace {
// Larger than any profile the launcher writes; a bigger file is no profile.
constexpr std::int64_t kMaxProfileSize = 1 << 20;

const std::vector<FileFilter> kFilters = {{"Velmora Profiles", "*.vel"}, {"All files", "*.*"}};

struct BadField {};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}
std::string Int(long long v) {
    return std::to_string(v);
}
std::string Bool(bool v) {
    return v ? "#TRUE#" : "#FALSE#";
}
std::string Record(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + fields[i];
    return line + "\r\n";
}

// Fields one after another; a comma and a line end both separate them.
class FieldReader {
  public:
    explicit FieldReader(const std::string& text) : s_(text) {}

    bool AtEnd() {
        SkipSpace(true);
        return p_ >= s_.size();
    }
    std::string Text() { return Next(); }
    long long Integer() {
        std::string raw = Next();
        if (!IsNumeric(raw)) throw BadField{};
        double v = RoundHalfEven(*ReadNumber(raw));
        // 2^63 is exact as a double; anything from there on does not fit.
        if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) throw BadField{};
        return static_cast<long long>(v);
    }
    double Number() {
        std::string raw = Next();
        if (!IsNumeric(raw)) throw BadField{};
        return *ReadNumber(raw);
    }
    bool Boolean() {
        std::string raw = Lower(Next());
        if (raw == "#true#") return true;
        if (raw == "#false#") return false;
        if (IsNumeric(raw)) return *ReadNumber(raw) != 0;
        throw BadField{};
    }

  private:
    static bool Separator(char c) { return c == ',' || c == '\r' || c == '\n'; }
    void SkipSpace(bool lineEnds) {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' ||
                                  (lineEnds && (s_[p_] == '\r' || s_[p_] == '\n'))))
            ++p_;
    }
    // After a field: blanks, then one comma or one line end.
    void EndField() {
        SkipSpace(false);
        if (p_ < s_.size() && s_[p_] == ',') {
            ++p_;
        } else if (p_ < s_.size() && s_[p_] == '\r') {
            ++p_;
            if (p_ < s_.size() && s_[p_] == '\n') ++p_;
        } else if (p_ < s_.size() && s_[p_] == '\n') {
            ++p_;
        }
    }
    std::string Next() {
        SkipSpace(true);
        if (p_ >= s_.size()) throw BadField{};
        std::string value;
        if (s_[p_] == '"') {
            // The writer puts a text's own quotes in unchanged, so a quote ends the text only
            // where a separator (or the end) follows it; the next fields stay in step.
            size_t q = p_ + 1;
            for (;;) {
                size_t close = s_.find('"', q);
                if (close == std::string::npos) throw BadField{};
                size_t after = close + 1;
                while (after < s_.size() && (s_[after] == ' ' || s_[after] == '\t'))
                    ++after;
                if (after >= s_.size() || Separator(s_[after])) {
                    value = s_.substr(p_ + 1, close - p_ - 1);
                    p_ = close + 1;
                    break;
                }
                q = close + 1;
            }
        } else {
            size_t end = p_;
            while (end < s_.size() && !Separator(s_[end]))
                ++end;
            value = Trim(s_.substr(p_, end - p_));
            p_ = end;
        }
        EndField();
        return value;
    }

    const std::string& s_;
    size_t p_ = 0;
};

void SetCheck(CheckBox& box, long long v) {
    if (v < 0 || v > 2 || !box.SetValue(static_cast<int>(v))) throw BadField{};
}
} // namespace

void ProfileFile::Busy(bool on) {
    frm_.SetEnabled(!on);
    r_.platform().dialogs.SetBusy(on);
}

std::string ProfileFile::ProfileText() {
    FrmMain& f = frm_;
    auto check = [](const CheckBox& c) { return Int(c.Value()); };
    auto flag = [](bool b) { return Int(b ? -1 : 0); };
    std::string s;
    s += Record({flag(g_.AlwaysSave),
                 flag(g_.CheckAllErrors),
                 Quoted(g_.AlwaysIncCommand),
                 Quoted(g_.AlwaysExecCFG),
                 Quoted(g_.CDLetter),
                 Quoted(f.cboMapName.Text()),
                 Quoted(f.txtMaxPlayers.Text()),
                 Quoted(f.txtFrag.Text()),
                 Quoted(f.txtTime.Text()),
                 Quoted(f.cboPatchName.Text()),
                 flag(g_.CheckForMaps),
                 flag(g_.AutoJoin),
                 check(f.chkMPOptions),
                 check(f.chkCloseOnRun),
                 Bool(f.DedicatedServer.Value()),
                 flag(g_.DelAllMapFiles),
                 flag(g_.AddIDMaps),
                 check(f.chkPassword),
                 Quoted(f.txtPassword.Text()),
                 Bool(g_.AutoCreateAutoexec)});
    s += Record(
        {PlainNumber(flags_.DMFlags()), check(f.chkExtraDMFlag), Quoted(f.txtExtraDMFlag.Text())});
    s += Record({Int(g_.AllowDownload), Int(g_.AllowDownloadPlayers), Int(g_.AllowDownloadModels),
                 Int(g_.AllowDownloadSounds), Int(g_.AllowDownloadMaps)});
    s += Record(
        {Int(g_.FloodMsgs), Int(g_.FloodPerSecond), Int(g_.FloodWaitDelay), Int(g_.FilterBan)});
    s += Record({Bool(f.optHost[0].Value()), Quoted(f.cboHostName.Text())});
    s += Record({Quoted(f.cboAddidCommand.Text())});
    s += Record({Quoted(f.txtExtraDMFlag.Text()), check(f.chkExtraDMFlag)});
    s += Record({Quoted(f.cboRampartGame.Text()), check(f.chkRampartGame)});
    s += Record({check(f.chkRampartDMFlags[0]), check(f.chkRampartDMFlags[1]),
                 check(f.chkRampartDMFlags[2])});
    s += Record({Quoted(f.txtRampartMaxNumTeams.Text()), Quoted(f.txtRampartMaxTeamSize.Text()),
                 Quoted(f.txtMaxRunes.Text())});
    s += Record({Quoted(f.cboKORGame.Text()), check(f.chkKORGame)});
    s += Record({check(f.chkKORDMFlags[0]), check(f.chkKORDMFlags[1]), check(f.chkKORDMFlags[2])});
    s += Record({Quoted(f.txtKOR_MapFile.Text()), Quoted(f.txtKOR_MOTD.Text())});
    s += Record({Quoted(f.cboWarbandGame.Text()), check(f.chkWarbandGame)});
    s += Record(
        {check(f.chkWarRandomMaps), Quoted(f.txtWar_MapsFile.Text()), Quoted(f.txtWarMOTD.Text())});
    return s;
}

void ProfileFile::PutSettingsInFile(const std::string& OutFile) {
    Busy(true);
    std::string text = ProfileText();
    // Written whole to a temporary file and renamed over the old one.
    if (!r_.platform().files.WriteAll(OutFile, text))
        r_.MsgBox("Error saving to '" + OutFile +
                      "'\r\nPlease check that the disk is not full or write protected",
                  MsgButtons::OK, MsgIcon::None);
    Busy(false);
}

void ProfileFile::ReadRecords(const std::string& text) {
    FieldReader in(text);
    FrmMain& f = frm_;
    // Record 1
    g_.AlwaysSave = in.Integer() != 0;
    g_.CheckAllErrors = in.Integer() != 0;
    g_.AlwaysIncCommand = in.Text();
    g_.AlwaysExecCFG = in.Text();
    g_.CDLetter = in.Text();
    std::string map = in.Text(), players = in.Text(), frag = in.Text(), time = in.Text(),
                patch = in.Text();
    g_.CheckForMaps = in.Integer() != 0;
    g_.AutoJoin = in.Integer() != 0;
    long long multi = in.Integer(), closeOnRun = in.Integer();
    bool dedicated = in.Boolean();
    g_.DelAllMapFiles = in.Integer() != 0;
    g_.AddIDMaps = in.Integer() != 0;
    long long usePassword = in.Integer();
    std::string password = in.Text();
    g_.AutoCreateAutoexec = in.Boolean();
    f.cboMapName.SetText(map);
    f.txtMaxPlayers.SetText(players);
    f.txtFrag.SetText(frag);
    f.txtTime.SetText(time);
    f.cboPatchName.SetText(patch);
    SetCheck(f.chkMPOptions, multi);
    SetCheck(f.chkCloseOnRun, closeOnRun);
    if (dedicated)
        f.DedicatedServer.SetValue(true);
    else
        f.ListenServer.SetValue(true);
    SetCheck(f.chkPassword, usePassword);
    f.txtPassword.SetText(password);
    // Record 2
    double dmflags = in.Number();
    long long extra = in.Integer();
    std::string extraText = in.Text();
    SetCheck(f.chkExtraDMFlag, extra);
    f.txtExtraDMFlag.SetText(extraText);
    // The stored value carries the extra value too; the boxes hold the rest, or an extra value
    // of 100 would tick boxes of its own when the profile is read back.
    if (extra == 1) dmflags -= ReadNumber(extraText).value_or(0);
    flags_.SetDMFlags(dmflags);
    // Records 3 and 4
    auto integer = [&in] {
        long long v = in.Integer();
        if (v < -2147483648LL || v > 2147483647LL) throw BadField{};
        return static_cast<int>(v);
    };
    g_.AllowDownload = integer();
    g_.AllowDownloadPlayers = integer();
    g_.AllowDownloadModels = integer();
    g_.AllowDownloadSounds = integer();
    g_.AllowDownloadMaps = integer();
    g_.FloodMsgs = integer();
    g_.FloodPerSecond = integer();
    g_.FloodWaitDelay = integer();
    g_.FilterBan = integer();
    // Record 5
    bool host = in.Boolean();
    f.optHost[0].SetValue(host);
    if (!f.optHost[0].Value()) f.optHost[1].SetValue(true);
    f.cboHostName.SetText(in.Text());
    // Record 6
    f.cboAddidCommand.SetText(in.Text());
    // The optional groups: each only when the file goes on.
    if (in.AtEnd()) return;
    extraText = in.Text();
    extra = in.Integer();
    f.txtExtraDMFlag.SetText(extraText);
    SetCheck(f.chkExtraDMFlag, extra);
    if (in.AtEnd()) return;
    f.cboRampartGame.SetText(in.Text());
    SetCheck(f.chkRampartGame, in.Integer());
    for (int i = 0; i < 3; ++i)
        SetCheck(f.chkRampartDMFlags[static_cast<size_t>(i)], in.Integer());
    f.txtRampartMaxNumTeams.SetText(in.Text());
    f.txtRampartMaxTeamSize.SetText(in.Text());
    f.txtMaxRunes.SetText(in.Text());
    if (in.AtEnd()) return;
    f.cboKORGame.SetText(in.Text());
    SetCheck(f.chkKORGame, in.Integer());
    for (int i = 0; i < 3; ++i)
        SetCheck(f.chkKORDMFlags[static_cast<size_t>(i)], in.Integer());
    f.txtKOR_MapFile.SetText(in.Text());
    f.txtKOR_MOTD.SetText(in.Text());
    if (in.AtEnd()) return;
    f.cboWarbandGame.SetText(in.Text());
    SetCheck(f.chkWarbandGame, in.Integer());
    SetCheck(f.chkWarRandomMaps, in.Integer());
    f.txtWar_MapsFile.SetText(in.Text());
    f.txtWarMOTD.SetText(in.Text());
}

void ProfileFile::GetSettingsFromFile(const std::string& InFile) {
    Busy(true);
    FileSystem& files = r_.platform().files;
    bool failed = false;
    if (r_.FileExists(InFile)) {
        std::optional<std::int64_t> size = files.FileSize(InFile);
        std::optional<std::string> text;
        if (size && *size <= kMaxProfileSize) text = files.ReadAll(InFile);
        if (!text) {
            failed = true;
        } else {
            try {
                ReadRecords(*text);
            } catch (const BadField&) {
                failed = true;
            }
        }
    }
    if (failed) {
        Busy(false);
        if (r_.MsgBox("Error loading some settings from file.\r\nDo you want to revert to the "
                      "settings stored in the registry?",
                      MsgButtons::YesNo, MsgIcon::Critical,
                      "Error Loading, Revert To Registry Settings?") == MsgAnswer::Yes) {
            store_.LoadStuff();
            startup_.CleanUpAfterLoad();
        }
        return;
    }
    startup_.CleanUpAfterLoad();
    Busy(false);
}

void ProfileFile::SaveToFile() {
    std::string path = r_.platform().dialogs.SaveFileDialog("Save Velmora Profile", kFilters, "");
    if (path.empty()) return;
    std::string name = path.substr(
        path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
    if (name.find('.') == std::string::npos) path += ".vel";
    if (r_.FileExists(path) &&
        r_.MsgBox("The file '" + path + "' already exists\r\nOverwrite it?", MsgButtons::YesNo,
                  MsgIcon::Question, "File Already Exists, Overwrite?") == MsgAnswer::No)
        return;
    PutSettingsInFile(path);
}

void ProfileFile::LoadFromFile() {
    std::string path = r_.platform().dialogs.OpenFileDialog("Load Velmora Profile", kFilters, "");
    if (!path.empty()) GetSettingsFromFile(path);
}

} // namespace vel
