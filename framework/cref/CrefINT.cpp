/*
 * Splits an integer variable into its own part and a lent part, while _value holds the sum of
 * both. Saving writes only the own part, and loading puts the loans back on top. With an own value
 * of 5, Lend(3) plays 8 and still saves 5; SetOwnValue(10) then plays 13, and GiveBack(3) leaves
 * 10.
 */
#include "framework/cref/CrefINT.h"

#include <algorithm>

namespace Nolvo::Cref {

std::string CrefINT::ToString() const { return std::to_string(_value); }

std::int32_t CrefINT::ValueWithin(std::int32_t lowest, std::int32_t highest) const {
    // std::clamp needs lowest to be no greater than highest.
    const std::int32_t kept = std::clamp(_value, lowest, highest);
    if (kept != _value)
        ReportOutOfRange(std::to_string(_value), std::to_string(lowest) + " to " + std::to_string(highest),
                         std::to_string(kept));
    return kept;
}

// Level sums wrap as the game's other level arithmetic does; unsigned, so
// no sum is undefined.
namespace {
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

void CrefINT::Lend(std::int32_t amount) {
    // Changed before SetValue raises the event, so a subscriber that asks for OwnValue sees both
    // parts in step.
    _lent = Plus(_lent, amount);
    SetValue(Plus(_value, amount));
}

void CrefINT::GiveBack(std::int32_t amount) {
    _lent = Minus(_lent, amount);
    SetValue(Minus(_value, amount));
}

std::int32_t CrefINT::OwnValue() const { return Minus(_value, _lent); }

void CrefINT::SetOwnValue(std::int32_t value) { SetValue(Plus(value, _lent)); }

void CrefINT::SaveValue() { SaveAs(OwnValue()); }

void CrefINT::LoadValue() {
    if (const std::int32_t* saved = ReadSavedValue()) SetOwnValue(*saved);
}

}  // namespace Nolvo::Cref
