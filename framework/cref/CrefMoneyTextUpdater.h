#pragma once

#include "framework/cref/CrefListener.h"
#include "framework/cref/CrefULONG.h"

#include "platform/runtime/Handle.h"
#include "platform/ui/TextLabel.h"

namespace Nolvo::Cref {
struct CrefTypeRegistration;
}

namespace Nolvo::Cref::Helper {

// A listener on a money variable that writes its short money text ("1.50 K")
// into a label.
class CrefMoneyTextUpdater : public CrefListener {
public:
    void Start() override;
    // Binds the variable, runs the callbacks, then sets the label to the
    // money text. A variable that is no CrefULONG leaves the label as it is
    // (with one warning).
    void OnValueChange() override;

protected:
    friend struct Nolvo::Cref::CrefTypeRegistration;
    Platform::Handle<Platform::TextLabel> _text;

private:
    void GetUlongValue();

    Platform::Handle<CrefULONG> _moneyCref;
    bool _warned = false;
};

}  // namespace Nolvo::Cref::Helper
