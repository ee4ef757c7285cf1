/*
 * Connects panel buttons to one shared integer, with each action first passing through Wired,
 * which warns and blocks the call when a handle is unset. UpdateText has to be called to show a
 * change, as the other actions leave the label alone.
 */
#include "framework/effects/CrefTester.h"

#include "platform/runtime/Logger.h"
#include "platform/runtime/SceneObject.h"

namespace Nolvo::Genericsystems {

namespace {
// Level data that left the panel half wired gets one line, not a crash.
bool Wired(const CrefTester& tester, bool isSet, const char* field) {
    if (!isSet)
        Platform::Log::Warning("CrefTester on \"" + tester.GetSceneObject().Name() + "\" has no " + field +
                               ": the button does nothing");
    return isSet;
}
}  // namespace

void CrefTester::SaveValue() {
    if (Wired(*this, static_cast<bool>(rndVal), "rndVal")) rndVal->SaveValue();
}

void CrefTester::LoadValue() {
    if (Wired(*this, static_cast<bool>(rndVal), "rndVal")) rndVal->LoadValue();
}

void CrefTester::SetRandomValue() {
    if (Wired(*this, static_cast<bool>(rndVal), "rndVal")) rndVal->SetValue(Platform::RandomRange(_random, 0, 100));
}

void CrefTester::UpdateText() {
    // The variable is checked first, so when both handles are unset the warning names rndVal.
    if (Wired(*this, rndVal && text, rndVal ? "text" : "rndVal")) text->SetText(rndVal->ToString());
}

}  // namespace Nolvo::Genericsystems
