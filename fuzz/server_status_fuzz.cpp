// libFuzzer target: any bytes as a server's answer to the status query. Reading it must not
// crash, and every text it gives is UTF-8 without control characters, so that a line of the
// activity log or of the address book stays one line.

#include "addressbook/server_status.h"
#include "core/unicode_case.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void CheckText(const std::string& s) {
    for (size_t at = 0; at < s.size();) {
        char32_t c = vel::NextCharacter(s, at);
        if (c >= vel::kRawByteBase || c < 0x20 || c == 0x7f) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto status = vel::ParseServerStatus(bytes);
    if (!status) return 0;
    if (!status->answered) __builtin_trap();
    CheckText(status->hostName);
    CheckText(status->map);
    CheckText(status->game);
    for (const auto& p : status->players)
        CheckText(p.name);
    std::string summary = vel::StatusSummary(*status);
    if (summary.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    vel::StatusDetails(*status);
    vel::StatusBrief(*status);
    return 0;
}
