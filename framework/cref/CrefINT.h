#pragma once

#include "framework/cref/CrefValue.h"
#include "framework/cref/CrefValueSaveReference.h"

#include <cstdint>

namespace Nolvo::Cref {

class CrefINT final : public CrefValue<std::int32_t, CrefINTSaveReference> {
public:
    std::string ToString() const override;

    // The value kept within [lowest, highest], for a level or an index that
    // the level data gives a meaning only there: a damaged or edited save
    // may hold anything. Outside, says so once naming the save file and
    // what is played instead; the value itself is left as it is.
    std::int32_t ValueWithin(std::int32_t lowest, std::int32_t highest) const;

    // A part of the value on loan for a while (a rewarded boost's extra
    // levels): played and shown with the rest, but never saved, and kept on
    // top of whatever the rest becomes (a purchase, a reset, a load) until
    // the lender gives it back. So a save never holds a lent part, and a
    // loan ending after the rest was set afresh takes away only itself.
    //
    // Lend and GiveBack raise the change event like a write.
    void Lend(std::int32_t amount);
    void GiveBack(std::int32_t amount);
    std::int32_t Lent() const { return _lent; }
    // The value without what is lent: what SaveValue writes.
    std::int32_t OwnValue() const;
    // Sets the value without what is lent; the loans stay on top.
    void SetOwnValue(std::int32_t value);

    void SaveValue() override;
    // The saved value, with what is lent on top.
    void LoadValue() override;

private:
    std::int32_t _lent = 0;
};

}  // namespace Nolvo::Cref
