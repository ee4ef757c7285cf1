#pragma once

#include "platform/runtime/Input.h"

namespace Platform {

class Runtime;

// Developer shortcuts on letter keys that a player also steers with (A shows
// the win panel, S adds money and diamonds): off in a player's run, on where
// a developer asks for them (the game's --debug-keys, a run started in the
// debug scene, tests).
class DebugKeys {
public:
    explicit DebugKeys(Runtime& runtime) : _runtime(runtime) {}

    static DebugKeys& Of(Runtime& runtime);

    void SetEnabled(bool on) { _enabled = on; }
    bool Enabled() const { return _enabled; }
    // The shortcuts are on and `key` went down this frame.
    bool Pressed(Key key) const;

private:
    Runtime& _runtime;
    bool _enabled = false;
};

}  // namespace Platform
