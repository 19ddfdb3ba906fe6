/*
 * Turns the deathmatch flag boxes into one number and back. DMFlags adds 2 to the power i for each
 * box i whose ticked state differs from its inversion, then adds the extra value while its box is
 * ticked; SetDMFlags splits a number back over the boxes through SetFlag. PatchDMFlags lets the
 * first mod tab switched on for the game folder give the value instead. Wire must run once after
 * construction: every handler it sets captures this object, so each click or edit repaints the
 * captions from the current boxes.
 */
#include "launch/deathmatch_flags.h"

#include "core/text.h"

#include <cmath>
#include <cstdint>

namespace vel {

// These four boxes are read inverted: their bit counts while the box is not ticked.
bool InvertedDMFlag(int index) {
    return index == 0 || index == 1 || index == 3 || index == 11;
}

double DeathmatchFlags::DMFlags() {
    double sum = 0;
    for (int i = 0; i < kDMFlagCount; ++i) {
        bool ticked = frm_.chkDMFlag[i].Value() == 1;
        // For example, box 2 ticked adds 4, and box 0 left unticked adds 1 because it is inverted.
        if (ticked != InvertedDMFlag(i)) sum += std::ldexp(1.0, i);
    }
    if (frm_.chkExtraDMFlag.Value() == 1) {
        std::optional<double> extra = ReadNumber(frm_.txtExtraDMFlag.Text());
        // Extra text that cannot be read, or that makes the sum infinite, is refused: the message
        // is shown, the text goes back to "0" and the sum is returned without it.
        if (extra && std::isfinite(sum + *extra)) {
            sum += *extra;
        } else {
            r_.MsgBox("The value entered exeeds the maximum allowed by Velmora, but because this "
                      "value\r\nis far larger than the maximum for Quake2 then there should you be "
                      "no reason to do this",
                      MsgButtons::OK, MsgIcon::Information, "Value To Big");
            frm_.txtExtraDMFlag.SetText("0");
        }
    }
    return sum;
}

double DeathmatchFlags::PatchDMFlags() {
    // The first tab switched on for the game folder gives the whole value.
    std::vector<ModTab> tabs = mods_.TabsFor(PatchName(frm_));
    return tabs.empty() ? DMFlags() : mods_.DMFlags(tabs.front());
}

void DeathmatchFlags::RefreshDMFlags() {
    frm_.fraDeathmatchFlags.SetCaption("Deathmatch Flags : " + PlainNumber(DMFlags()));
    frm_.fraKORDMFlags.SetCaption("KOR DMFlags : " + PlainNumber(mods_.DMFlags(ModTab::KOR)));
    frm_.fraRampartDMFlags.SetCaption("Rampart DMFlags : " +
                                      PlainNumber(mods_.DMFlags(ModTab::Rampart)));
}

void DeathmatchFlags::SetDMFlags(double FlagVal) {
    for (int i = 0; i < kDMFlagCount; ++i)
        SetFlag(i, FlagVal, std::ldexp(1.0, i), InvertedDMFlag(i));
}

void DeathmatchFlags::SetFlag(int FlagNo, double FlagVal, double FlagCheck, bool Invert) {
    auto toInt32 = [](double v) -> std::optional<std::int32_t> {
        double r = RoundHalfEven(v);
        // The negated test also turns NaN away, since every comparison with NaN is false.
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
        return static_cast<std::int32_t>(r);
    };
    std::optional<std::int32_t> value = toInt32(FlagVal), check = toInt32(FlagCheck);
    // A number that is no 32-bit flag set says nothing about the boxes: leave them.
    if (!value || !check || FlagNo < 0 || FlagNo >= kDMFlagCount) return;
    // For example, a value of 20 tested with 4 (box 2) gives 4, so the bit is set and the box is
    // ticked unless it is inverted.
    bool bit = (*value & *check) != 0;
    frm_.chkDMFlag[FlagNo].SetValue(bit != Invert ? 1 : 0);
}

void DeathmatchFlags::chkDMFlag_Click(int Index) {
    auto& box = frm_.chkDMFlag;
    // Boxes 6 and 7 exclude each other: ticking one unticks the other.
    if (Index == 6 && box[6].Value() == 1 && box[7].Value() == 1) box[7].SetValue(0);
    if (Index == 7 && box[7].Value() == 1 && box[6].Value() == 1) box[6].SetValue(0);
    r_.DoEvents();
    RefreshDMFlags();
}

void DeathmatchFlags::chkExtraDMFlag_Click() {
    frm_.txtExtraDMFlag.SetEnabled(frm_.chkExtraDMFlag.Value() == 1);
    ExtraValueEdited();
}

void DeathmatchFlags::ExtraValueEdited() {
    r_.DoEvents();
    // Only this caption is repainted here, padded and with no blank after the colon.
    frm_.fraDeathmatchFlags.SetCaption("Deathmatch Flags :" + PaddedNumber(DMFlags()));
}

void DeathmatchFlags::Wire() {
    for (int i = 0; i < kDMFlagCount; ++i)
        frm_.chkDMFlag[i].Click = [this, i] { chkDMFlag_Click(i); };
    frm_.chkExtraDMFlag.Click = [this] { chkExtraDMFlag_Click(); };
    Handler edited = [this] { ExtraValueEdited(); };
    frm_.txtExtraDMFlag.Change = edited;
    frm_.txtExtraDMFlag.GotFocus = edited;
    frm_.txtExtraDMFlag.LostFocus = edited;
    // Changing the game type repaints all three captions.
    frm_.tabGameType.Click = [this] { RefreshDMFlags(); };
}

} // namespace vel
