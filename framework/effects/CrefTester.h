#pragma once

#include <random>

#include "framework/cref/CrefINT.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/RandomSource.h"
#include "platform/ui/TextLabel.h"

namespace Nolvo::Genericsystems {

// A test panel for one shared integer variable: set a random value, save,
// load and show it, each from a button.
class CrefTester : public Platform::Behaviour {
public:
    // ---- level data ----------------------------------------------------------
    // Shows the variable's value.
    Platform::Handle<Platform::TextLabel> text;
    // The variable under test.
    Platform::Handle<Nolvo::Cref::CrefINT> rndVal;

    void SaveValue();
    void LoadValue();
    // A uniform random value in [0, 100).
    void SetRandomValue();
    void UpdateText();

private:
    std::mt19937 _random{Platform::RandomSeed()};
};

}  // namespace Nolvo::Genericsystems
