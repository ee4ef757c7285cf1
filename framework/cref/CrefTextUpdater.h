#pragma once

#include "framework/cref/CrefListener.h"

#include "platform/runtime/Handle.h"
#include "platform/ui/TextLabel.h"

namespace Nolvo::Cref {
struct CrefTypeRegistration;
}

namespace Nolvo::Cref::Helper {

// A listener that also writes the variable's text form into a label.
class CrefTextUpdater : public CrefListener {
public:
    // Runs the callbacks, then sets the label to the variable's text form.
    void OnValueChange() override;

protected:
    friend struct Nolvo::Cref::CrefTypeRegistration;
    Platform::Handle<Platform::TextLabel> _text;
};

}  // namespace Nolvo::Cref::Helper
