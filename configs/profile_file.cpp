#include "configs/profile_file.h"

#include "core/text.h"
#include "launch/deathmatch_flags.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace vel {

namespace {
// Larger than any profile the launcher writes; a bigger file is no profile.
constexpr std::int64_t kMaxProfileSize = 1 << 20;

const std::vector<FileFilter> kFilters = {{"Velmora Profiles", "*.vel"}, {"All files", "*.*"}};

struct BadField {};

// A field as written: texts between quotes, everything else bare.
struct Field {
    std::string value;
    bool quoted = false;
};
Field Quoted(const std::string& s) {
    return {s, true};
}
Field Int(long long v) {
    return {std::to_string(v)};
}
Field Bool(bool v) {
    return {v ? "#TRUE#" : "#FALSE#"};
}
Field Plain(std::string v) {
    return {std::move(v)};
}

enum class Kind { Text, Integer, Number, Boolean };

// The records by the kinds of their fields: records 1 to 6 always, then the optional groups,
// each whole or not at all.
const std::vector<std::vector<std::vector<Kind>>>& Groups() {
    using K = Kind;
    static const std::vector<std::vector<std::vector<Kind>>> groups = {
        {{K::Integer, K::Integer, K::Text,    K::Text,    K::Text,    K::Text,    K::Text,
          K::Text,    K::Text,    K::Text,    K::Integer, K::Integer, K::Integer, K::Integer,
          K::Boolean, K::Integer, K::Integer, K::Integer, K::Text,    K::Boolean},
         {K::Number, K::Integer, K::Text},
         {K::Integer, K::Integer, K::Integer, K::Integer, K::Integer},
         {K::Integer, K::Integer, K::Integer, K::Integer},
         {K::Boolean, K::Text},
         {K::Text}},
        {{K::Text, K::Integer}},
        {{K::Text, K::Integer}, {K::Integer, K::Integer, K::Integer}, {K::Text, K::Text, K::Text}},
        {{K::Text, K::Integer}, {K::Integer, K::Integer, K::Integer}, {K::Text, K::Text}},
        {{K::Text, K::Integer}, {K::Integer, K::Text, K::Text}},
    };
    return groups;
}

// No number a profile holds is longer; longer runs are not weighed as numbers at all.
constexpr size_t kLongestNumber = 64;

bool Fits(Kind kind, std::string_view raw) {
    if (kind != Kind::Text && raw.size() > kLongestNumber) return false;
    switch (kind) {
    case Kind::Text:
        return true;
    case Kind::Integer:
    case Kind::Number:
        return IsNumeric(raw);
    case Kind::Boolean: {
        std::string lower = Lower(raw);
        return lower == "#true#" || lower == "#false#" || IsNumeric(raw);
    }
    }
    return false;
}

std::string_view TrimBlanks(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool Separator(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// Splits a profile into its fields. The writer puts a text's own quotes in unchanged, so a
// quote followed by a separator may end the text or lie inside it. Readings are tried in turn:
// first as the launcher writes (texts quoted, numbers bare, one record a line), then as the
// reader has always read (a line end separates like a comma); within each, every field must
// have its kind and the reading whose texts end earliest wins, which for a file whose texts
// hold no such quote is the only one. A file no reading fits is split as a plain list, so that
// reading it stops where it is damaged.
class FieldSplitter {
  public:
    explicit FieldSplitter(const std::string& text) : s_(text) {
        for (const auto& group : Groups()) {
            groupStarts_.push_back(kinds_.size());
            for (const auto& record : group) {
                for (size_t i = 0; i < record.size(); ++i) {
                    kinds_.push_back(record[i]);
                    lastInRecord_.push_back(i + 1 == record.size());
                }
            }
        }
    }

    std::vector<std::string> Split() {
        for (bool strict : {true, false}) {
            strict_ = strict;
            fields_.clear();
            failed_.clear();
            try {
                if (From(0, 0)) return std::vector<std::string>(fields_.begin(), fields_.end());
            } catch (const BadField&) {
                // Too many readings to weigh: no profile the launcher writes comes near.
            }
        }
        return Plain();
    }

  private:
    size_t SkipBlanks(size_t p, bool lineEnds) const {
        while (p < s_.size() &&
               (s_[p] == ' ' || s_[p] == '\t' || (lineEnds && (s_[p] == '\r' || s_[p] == '\n'))))
            ++p;
        return p;
    }
    // After a field: blanks, then one comma or one line end.
    size_t EndField(size_t p) const {
        p = SkipBlanks(p, false);
        if (p < s_.size() && s_[p] == ',') return p + 1;
        if (p < s_.size() && s_[p] == '\r')
            return p + 1 < s_.size() && s_[p + 1] == '\n' ? p + 2 : p + 1;
        if (p < s_.size() && s_[p] == '\n') return p + 1;
        return p;
    }
    // Where a quoted text could end: a quote followed by blanks and a separator or the end.
    bool ClosesText(size_t close) const {
        size_t after = SkipBlanks(close + 1, false);
        return after >= s_.size() || Separator(s_[after]);
    }
    // The separator after a field ending at `end` is the one its place in the record asks for.
    bool SeparatorFits(size_t field, size_t end) const {
        if (!strict_) return true;
        size_t p = SkipBlanks(end, false);
        bool lineEnd = p >= s_.size() || s_[p] == '\r' || s_[p] == '\n';
        return lastInRecord_[field] ? lineEnd : s_[p] == ',';
    }
    bool IsGroupStart(size_t field) const {
        for (size_t start : groupStarts_)
            if (start == field) return true;
        return false;
    }

    bool From(size_t field, size_t pos) {
        if (field == kinds_.size()) return true; // what follows the last group is not read
        size_t p = SkipBlanks(pos, true);
        if (field > 0 && IsGroupStart(field) && p >= s_.size()) return true;
        if (p >= s_.size() || failed_.count({field, pos})) return false;
        bool text = kinds_[field] == Kind::Text;
        if (s_[p] == '"') {
            if (strict_ && !text) return Failed(field, pos);
            for (size_t close = s_.find('"', p + 1); close != std::string::npos;
                 close = s_.find('"', close + 1)) {
                if (++steps_ > kMaxSteps) throw BadField{};
                // The launcher writes a record a line.
                if (strict_ && s_.find_first_of("\r\n", p) < close) break;
                if (!ClosesText(close) || !SeparatorFits(field, close + 1)) continue;
                if (Try(field, std::string_view(s_).substr(p + 1, close - p - 1),
                        EndField(close + 1)))
                    return true;
            }
        } else if (!strict_ || !text) {
            size_t end = p;
            while (end < s_.size() && !Separator(s_[end]))
                ++end;
            if (SeparatorFits(field, end) &&
                Try(field, TrimBlanks(std::string_view(s_).substr(p, end - p)), EndField(end)))
                return true;
        }
        return Failed(field, pos);
    }
    bool Failed(size_t field, size_t pos) {
        failed_.insert({field, pos});
        return false;
    }
    bool Try(size_t field, std::string_view value, size_t next) {
        if (!Fits(kinds_[field], value)) return false;
        fields_.push_back(value);
        if (From(field + 1, next)) return true;
        fields_.pop_back();
        return false;
    }

    // Field after field, each text ending at the first quote that can end it.
    std::vector<std::string> Plain() const {
        std::vector<std::string> fields;
        size_t p = SkipBlanks(0, true);
        while (p < s_.size()) {
            if (s_[p] == '"') {
                size_t close = s_.find('"', p + 1);
                while (close != std::string::npos && !ClosesText(close))
                    close = s_.find('"', close + 1);
                if (close == std::string::npos) break;
                fields.push_back(s_.substr(p + 1, close - p - 1));
                p = EndField(close + 1);
            } else {
                size_t end = p;
                while (end < s_.size() && !Separator(s_[end]))
                    ++end;
                fields.push_back(Trim(s_.substr(p, end - p)));
                p = EndField(end);
            }
            p = SkipBlanks(p, true);
        }
        return fields;
    }

    static constexpr size_t kMaxSteps = 1000000;
    const std::string& s_;
    std::vector<Kind> kinds_;
    std::vector<bool> lastInRecord_;
    bool strict_ = true;
    std::vector<size_t> groupStarts_;
    // Views into the text while readings are weighed: no copy per candidate.
    std::vector<std::string_view> fields_;
    std::set<std::pair<size_t, size_t>> failed_;
    size_t steps_ = 0;
};

} // namespace

std::vector<std::string> SplitProfileFields(const std::string& text) {
    return FieldSplitter(text).Split();
}

namespace {
std::string Record(std::vector<std::string>& values, const std::vector<Field>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        line += (i ? "," : "") + (f.quoted ? "\"" + f.value + "\"" : f.value);
        values.push_back(f.value);
    }
    return line + "\r\n";
}

// The fields of a profile in order, as the reader takes them one by one.
class FieldReader {
  public:
    explicit FieldReader(const std::string& text) : fields_(SplitProfileFields(text)) {}

    bool AtEnd() { return next_ >= fields_.size(); }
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
    std::string Next() {
        if (next_ >= fields_.size()) throw BadField{};
        return fields_[next_++];
    }

    std::vector<std::string> fields_;
    size_t next_ = 0;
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
    std::vector<std::string> values;
    return ProfileText(values);
}

std::string ProfileFile::ProfileText(std::vector<std::string>& values) {
    FrmMain& f = frm_;
    auto check = [](const CheckBox& c) { return Int(c.Value()); };
    auto flag = [](bool b) { return Int(b ? -1 : 0); };
    std::string s;
    s += Record(values, {flag(g_.AlwaysSave),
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
    s += Record(values, {Plain(PlainNumber(flags_.DMFlags())), check(f.chkExtraDMFlag),
                         Quoted(f.txtExtraDMFlag.Text())});
    s += Record(values,
                {Int(g_.AllowDownload), Int(g_.AllowDownloadPlayers), Int(g_.AllowDownloadModels),
                 Int(g_.AllowDownloadSounds), Int(g_.AllowDownloadMaps)});
    s += Record(values, {Int(g_.FloodMsgs), Int(g_.FloodPerSecond), Int(g_.FloodWaitDelay),
                         Int(g_.FilterBan)});
    s += Record(values, {Bool(f.optHost[0].Value()), Quoted(f.cboHostName.Text())});
    s += Record(values, {Quoted(f.cboAddidCommand.Text())});
    s += Record(values, {Quoted(f.txtExtraDMFlag.Text()), check(f.chkExtraDMFlag)});
    s += Record(values, {Quoted(f.cboRampartGame.Text()), check(f.chkRampartGame)});
    s += Record(values, {check(f.chkRampartDMFlags[0]), check(f.chkRampartDMFlags[1]),
                         check(f.chkRampartDMFlags[2])});
    s += Record(values, {Quoted(f.txtRampartMaxNumTeams.Text()),
                         Quoted(f.txtRampartMaxTeamSize.Text()), Quoted(f.txtMaxRunes.Text())});
    s += Record(values, {Quoted(f.cboKORGame.Text()), check(f.chkKORGame)});
    s += Record(values,
                {check(f.chkKORDMFlags[0]), check(f.chkKORDMFlags[1]), check(f.chkKORDMFlags[2])});
    s += Record(values, {Quoted(f.txtKOR_MapFile.Text()), Quoted(f.txtKOR_MOTD.Text())});
    s += Record(values, {Quoted(f.cboWarbandGame.Text()), check(f.chkWarbandGame)});
    s += Record(values, {check(f.chkWarRandomMaps), Quoted(f.txtWar_MapsFile.Text()),
                         Quoted(f.txtWarMOTD.Text())});
    return s;
}

void ProfileFile::PutSettingsInFile(const std::string& OutFile) {
    Busy(true);
    std::vector<std::string> values;
    std::string text = ProfileText(values);
    // A text no reading can tell apart from the fields around it is refused rather than saved
    // into a profile that would load back otherwise.
    std::vector<std::string> read = SplitProfileFields(text);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i < read.size() && read[i] == values[i]) continue;
        r_.MsgBox("The profile was not saved: the text\r\n" + values[i] +
                      "\r\nholds a double quote followed by a comma or a line break, so it cannot "
                      "be read back apart from the fields after it.\r\nChange the text and save "
                      "again.",
                  MsgButtons::OK, MsgIcon::Exclamation, "Profile Not Saved");
        Busy(false);
        return;
    }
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
