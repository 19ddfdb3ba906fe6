#include "configs/profile_file.h"

#include "core/shared_routines.h"
#include "core/text.h"
#include "launch/deathmatch_flags.h"

#include <array>
#include <functional>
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

enum class Kind { Text, Integer, Number, Boolean };

// A field's value as read: the member its kind gives.
struct Value {
    std::string text;
    long long integer = 0;
    double number = 0;
    bool truth = false;
};

// What a profile's fields are written from and read into.
struct Model {
    FrmMain& f;
    Globals& g;
    DeathmatchFlags& flags;
};

// One piece of the settings and the fields that hold it: their kinds, the fields as written
// (bare, texts without their quotes) and how the values read are applied.
struct Entry {
    std::vector<Kind> kinds;
    // A window control, whose setting runs its handler; a launcher-wide setting has none.
    bool control = false;
    std::function<std::vector<std::string>(Model&)> write;
    std::function<void(Model&, const std::vector<Value>&)> apply;
};

struct Record {
    std::vector<Entry> entries;
    // Starts an optional group: reading stops before it when the file has ended there.
    bool optional = false;
    // Its controls are set once the whole record is read, in field order; settings, and the
    // controls of other records, as their fields are read.
    bool whole = false;
};

std::string IntegerText(long long v) {
    return std::to_string(v);
}
std::string BooleanText(bool v) {
    return v ? "#TRUE#" : "#FALSE#";
}
void SetCheck(CheckBox& box, long long v) {
    if (v < 0 || v > 2 || !box.SetValue(static_cast<int>(v))) throw BadField{};
}

// A one-field entry: `write` gives the field, `apply` takes its value.
using WriteOne = std::function<std::string(Model&)>;
using ApplyOne = std::function<void(Model&, const Value&)>;
Entry One(Kind kind, bool control, WriteOne write, ApplyOne apply) {
    return {{kind},
            control,
            [write](Model& m) { return std::vector{write(m)}; },
            [apply](Model& m, const std::vector<Value>& x) { apply(m, x[0]); }};
}

// The kinds of entry, by the setting or control each stands for.

// A launcher-wide switch: -1 on, 0 off; any other number reads as on.
Entry Flag(bool Globals::*v) {
    return One(
        Kind::Integer, false, [v](Model& m) { return IntegerText(m.g.*v ? -1 : 0); },
        [v](Model& m, const Value& x) { m.g.*v = x.integer != 0; });
}
Entry Int(int Globals::*v) {
    return One(
        Kind::Integer, false, [v](Model& m) { return IntegerText(m.g.*v); },
        [v](Model& m, const Value& x) {
            if (x.integer < -2147483648LL || x.integer > 2147483647LL) throw BadField{};
            m.g.*v = static_cast<int>(x.integer);
        });
}
Entry Truth(bool Globals::*v) {
    return One(
        Kind::Boolean, false, [v](Model& m) { return BooleanText(m.g.*v); },
        [v](Model& m, const Value& x) { m.g.*v = x.truth; });
}
Entry Text(std::string Globals::*v) {
    return One(
        Kind::Text, false, [v](Model& m) { return m.g.*v; },
        [v](Model& m, const Value& x) { m.g.*v = x.text; });
}
// A text box or a combo box.
template <class Box> Entry Text(Box FrmMain::*box) {
    return One(
        Kind::Text, true, [box](Model& m) { return (m.f.*box).Text(); },
        [box](Model& m, const Value& x) { (m.f.*box).SetText(x.text); });
}
Entry Check(CheckBox FrmMain::*box) {
    return One(
        Kind::Integer, true, [box](Model& m) { return IntegerText((m.f.*box).Value()); },
        [box](Model& m, const Value& x) { SetCheck(m.f.*box, x.integer); });
}
template <size_t N> Entry Check(std::array<CheckBox, N> FrmMain::*boxes, size_t i) {
    return One(
        Kind::Integer, true, [boxes, i](Model& m) { return IntegerText((m.f.*boxes)[i].Value()); },
        [boxes, i](Model& m, const Value& x) { SetCheck((m.f.*boxes)[i], x.integer); });
}
// True: a dedicated server; false: a listen server.
Entry ServerType() {
    return One(
        Kind::Boolean, true, [](Model& m) { return BooleanText(m.f.DedicatedServer.Value()); },
        [](Model& m, const Value& x) {
            if (x.truth)
                m.f.DedicatedServer.SetValue(true);
            else
                m.f.ListenServer.SetValue(true);
        });
}
// True: host a game; false: join one.
Entry HostOrJoin() {
    return One(
        Kind::Boolean, true, [](Model& m) { return BooleanText(m.f.optHost[0].Value()); },
        [](Model& m, const Value& x) {
            m.f.optHost[0].SetValue(x.truth);
            if (!m.f.optHost[0].Value()) m.f.optHost[1].SetValue(true);
        });
}
// The deathmatch flags value, the extra value's box and the extra value. The stored value
// carries the extra value too; the boxes hold the rest, or an extra value of 100 would tick
// boxes of its own when the profile is read back.
Entry DeathmatchValue() {
    return {{Kind::Number, Kind::Integer, Kind::Text},
            true,
            [](Model& m) {
                std::vector<std::string> fields{PlainNumber(m.flags.DMFlags())};
                fields.push_back(IntegerText(m.f.chkExtraDMFlag.Value()));
                fields.push_back(m.f.txtExtraDMFlag.Text());
                return fields;
            },
            [](Model& m, const std::vector<Value>& x) {
                SetCheck(m.f.chkExtraDMFlag, x[1].integer);
                m.f.txtExtraDMFlag.SetText(x[2].text);
                double boxes = x[0].number;
                // A value smaller than its extra value (written by hand) does not carry it.
                if (double rest = boxes - ReadNumber(x[2].text).value_or(0);
                    x[1].integer == 1 && rest >= 0)
                    boxes = rest;
                m.flags.SetDMFlags(boxes);
            }};
}

// The fifteen records, each a line, in order; what each field holds and how it is read.
const std::vector<Record>& Layout() {
    using F = FrmMain;
    using G = Globals;
    static const std::vector<Record> layout = {
        {.entries = {Flag(&G::AlwaysSave),
                     Flag(&G::CheckAllErrors),
                     Text(&G::AlwaysIncCommand),
                     Text(&G::AlwaysExecCFG),
                     Text(&G::CDLetter),
                     Text(&F::cboMapName),
                     Text(&F::txtMaxPlayers),
                     Text(&F::txtFrag),
                     Text(&F::txtTime),
                     Text(&F::cboPatchName),
                     Flag(&G::CheckForMaps),
                     Flag(&G::AutoJoin),
                     Check(&F::chkMPOptions),
                     Check(&F::chkCloseOnRun),
                     ServerType(),
                     Flag(&G::DelAllMapFiles),
                     Flag(&G::AddIDMaps),
                     Check(&F::chkPassword),
                     Text(&F::txtPassword),
                     Truth(&G::AutoCreateAutoexec)},
         .whole = true},
        {.entries = {DeathmatchValue()}},
        // The server's download, flood and ban settings: nothing in the launcher uses them;
        // they are carried so that profiles keep them.
        {.entries = {Int(&G::AllowDownload), Int(&G::AllowDownloadPlayers),
                     Int(&G::AllowDownloadModels), Int(&G::AllowDownloadSounds),
                     Int(&G::AllowDownloadMaps)}},
        {.entries = {Int(&G::FloodMsgs), Int(&G::FloodPerSecond), Int(&G::FloodWaitDelay),
                     Int(&G::FilterBan)}},
        {.entries = {HostOrJoin(), Text(&F::cboHostName)}},
        {.entries = {Text(&F::cboAddidCommand)}},
        // The extra deathmatch value again, in the other order.
        {.entries = {Text(&F::txtExtraDMFlag), Check(&F::chkExtraDMFlag)},
         .optional = true,
         .whole = true},
        // Only the first three flags of each mod are kept.
        {.entries = {Text(&F::cboRampartGame), Check(&F::chkRampartGame)}, .optional = true},
        {.entries = {Check(&F::chkRampartDMFlags, 0), Check(&F::chkRampartDMFlags, 1),
                     Check(&F::chkRampartDMFlags, 2)}},
        {.entries = {Text(&F::txtRampartMaxNumTeams), Text(&F::txtRampartMaxTeamSize),
                     Text(&F::txtMaxRunes)}},
        {.entries = {Text(&F::cboKORGame), Check(&F::chkKORGame)}, .optional = true},
        {.entries = {Check(&F::chkKORDMFlags, 0), Check(&F::chkKORDMFlags, 1),
                     Check(&F::chkKORDMFlags, 2)}},
        {.entries = {Text(&F::txtKOR_MapFile), Text(&F::txtKOR_MOTD)}},
        {.entries = {Text(&F::cboWarbandGame), Check(&F::chkWarbandGame)}, .optional = true},
        {.entries = {Check(&F::chkWarRandomMaps), Text(&F::txtWar_MapsFile), Text(&F::txtWarMOTD)}},
    };
    return layout;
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
        for (const Record& record : Layout()) {
            if (record.optional) groupStarts_.push_back(kinds_.size());
            for (const Entry& entry : record.entries) {
                for (Kind kind : entry.kinds) {
                    kinds_.push_back(kind);
                    lastInRecord_.push_back(false);
                }
            }
            lastInRecord_.back() = true;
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
        if (IsGroupStart(field) && p >= s_.size()) return true;
        if (p >= s_.size() || failed_.count({field, pos})) return false;
        bool text = kinds_[field] == Kind::Text;
        if (s_[p] == '"') {
            if (strict_ && !text) return Failed(field, pos);
            // The launcher writes a record a line.
            const size_t lineEnd = strict_ ? s_.find_first_of("\r\n", p) : std::string::npos;
            for (size_t close = s_.find('"', p + 1); close != std::string::npos;
                 close = s_.find('"', close + 1)) {
                if (++steps_ > kMaxSteps) throw BadField{};
                if (lineEnd < close) break;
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
// The fields of a profile in order, as the reader takes them one by one.
class FieldReader {
  public:
    explicit FieldReader(const std::string& text) : fields_(SplitProfileFields(text)) {}

    bool AtEnd() { return next_ >= fields_.size(); }
    // The next field, as a value of the kind given.
    Value Read(Kind kind) {
        Value v;
        switch (kind) {
        case Kind::Text:
            v.text = Next();
            break;
        case Kind::Integer:
            v.integer = Integer();
            break;
        case Kind::Number:
            v.number = Number();
            break;
        case Kind::Boolean:
            v.truth = Boolean();
            break;
        }
        return v;
    }

  private:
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
    std::string Next() {
        if (next_ >= fields_.size()) throw BadField{};
        return fields_[next_++];
    }

    std::vector<std::string> fields_;
    size_t next_ = 0;
};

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
    Model m{frm_, g_, flags_};
    std::string text;
    for (const Record& record : Layout()) {
        const char* separator = "";
        for (const Entry& entry : record.entries) {
            std::vector<std::string> fields = entry.write(m);
            for (size_t i = 0; i < fields.size(); ++i) {
                text += separator;
                text += entry.kinds[i] == Kind::Text ? "\"" + fields[i] + "\"" : fields[i];
                separator = ",";
                values.push_back(fields[i]);
            }
        }
        text += "\r\n";
    }
    return text;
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
    Model m{frm_, g_, flags_};
    for (const Record& record : Layout()) {
        if (record.optional && in.AtEnd()) return;
        std::vector<std::pair<const Entry*, std::vector<Value>>> later;
        for (const Entry& entry : record.entries) {
            std::vector<Value> values;
            for (Kind kind : entry.kinds)
                values.push_back(in.Read(kind));
            if (record.whole && entry.control)
                later.emplace_back(&entry, std::move(values));
            else
                entry.apply(m, values);
        }
        for (const auto& [entry, values] : later)
            entry->apply(m, values);
    }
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
        } else {
            // What was read stays in force, tidied as after a whole load.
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
    if (LastNameIn(path).find('.') == std::string::npos) path += ".vel";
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
