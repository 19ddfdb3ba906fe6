#include "addressbook/address_book_file.h"

#include "core/text.h"

#include <algorithm>
#include <vector>

namespace vel {

namespace {
constexpr const char* kFile = "BrkAddress.brk";
// What is read of the file: far more than two lines per entry for 129 entries take.
constexpr std::int64_t kMaxFileSize = 4 << 20;

// A line ends at CR LF, LF or a CR alone: a book edited elsewhere may hold any of them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}
} // namespace

void AddressBookFile::LoadAddressBook() {
    loaded_ = true;
    changed_ = false;
    book_ = AddressBook{};
    if (!r_.FileExists(kFile)) return;
    r_.WriteLog("loading address book...");
    if (ReadBook())
        r_.MsgBox("Some entries of the address book could not be read.\r\nThe file " +
                      std::string(kFile) + " is kept as it is until you change the address book.",
                  MsgButtons::OK, MsgIcon::Exclamation, "Address Book Damaged");
}

void AddressBookFile::ReadAliases() {
    book_ = AddressBook{};
    if (r_.FileExists(kFile)) ReadBook();
}

bool AddressBookFile::ReadBook() {
    FileSystem& files = r_.platform().files;
    std::optional<std::int64_t> size = files.FileSize(kFile);
    // Lines after the last pair are not read: a longer file is read as far as the limit, its
    // last line there only when whole.
    std::optional<std::string> text = files.ReadBytes(kFile, 0, kMaxFileSize);
    std::vector<std::string> lines = text ? Lines(*text) : std::vector<std::string>{};
    bool cut = text && size && *size > static_cast<std::int64_t>(text->size());
    if (cut && !text->empty() && text->back() != '\n' && text->back() != '\r') lines.pop_back();
    // The count is the number at the start of line 1. A line without one, a negative count, a
    // count above the limit or beyond the lines present is damage: the whole entries are read.
    std::string first = lines.empty() ? std::string() : Trim(lines[0]);
    auto digit = [&first](size_t i) {
        return i < first.size() && first[i] >= '0' && first[i] <= '9';
    };
    bool isCount =
        digit(0) || ((first[0] == '-' || first[0] == '+' || first[0] == '.') && digit(1));
    double count = isCount ? RoundHalfEven(ReadNumber(first).value_or(-1)) : -1;
    long long pairs = lines.empty() ? 0 : static_cast<long long>(lines.size() - 1) / 2;
    // Every slot is read; the limit of 127 is only for adding. A count of 0 is never written (an
    // empty book has no file): with entries after it, deleting the file at exit would lose them.
    bool damaged = !text || count < 0 || count > kAddressSlots ||
                   count > static_cast<double>(pairs) || (count == 0 && pairs > 0);
    long long n = std::min<long long>(pairs, kAddressSlots);
    if (count > 0 && count < static_cast<double>(n)) n = static_cast<long long>(count);
    for (long long k = 0; k < n; ++k) {
        book_.entries[static_cast<size_t>(k)].Alias = lines[static_cast<size_t>(2 * k + 1)];
        book_.entries[static_cast<size_t>(k)].Address = lines[static_cast<size_t>(2 * k + 2)];
    }
    book_.AddressCount = static_cast<int>(n);
    return damaged;
}

void AddressBookFile::SaveAddressBook() {
    if (r_.SwitchGiven("/dontsave")) return;
    // A book not changed in this run stays as the file holds it: another launcher or the
    // player may have added to it since it was read.
    if (!loaded_ || !changed_) return;
    FileSystem& files = r_.platform().files;
    bool ok = true;
    if (book_.AddressCount > 0) {
        r_.WriteLog("saving address book...");
        std::string text = " " + std::to_string(book_.AddressCount) + " \r\n";
        for (int k = 0; k < book_.AddressCount && k < kAddressSlots; ++k)
            text += book_.entries[static_cast<size_t>(k)].Alias + "\r\n" +
                    book_.entries[static_cast<size_t>(k)].Address + "\r\n";
        ok = files.WriteAll(kFile, text);
    } else if (r_.FileExists(kFile)) {
        ok = files.Delete(kFile);
    }
    if (!ok) {
        r_.WriteLog("\t# error saving address book");
        r_.MsgBox("Error saving address book data\r\nPlease check that drive '" +
                      files.DriveName(files.CurrentDir()) + "' is not full",
                  MsgButtons::OK, MsgIcon::Critical, "Error Saving Data");
    }
}

} // namespace vel
