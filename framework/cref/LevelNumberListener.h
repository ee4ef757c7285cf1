#pragma once

#include "framework/cref/CrefINT.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/TextLabel.h"

namespace Nolvo::Cref {
struct CrefTypeRegistration;
}

namespace Nolvo::Helper {

// Shows the level number: the level index plus one.
class LevelNumberListener : public Platform::Behaviour {
public:
    Platform::Handle<Nolvo::Cref::CrefINT> levelNumber;

    // Bound in the level data, for example to a listener of the level index.
    void UpdateText();

private:
    friend struct Nolvo::Cref::CrefTypeRegistration;
    Platform::Handle<Platform::TextLabel> _text;
};

}  // namespace Nolvo::Helper
