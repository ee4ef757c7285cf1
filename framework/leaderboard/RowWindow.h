#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class RectTransform;
}

namespace Nolvo::UI::Leaderboard {

// Shows only the board's rows that lie wholly inside a window of the board: the
// interface draws everything it holds, and a long list would otherwise cover
// the screen above and below the board while it scrolls. A row outside has
// its body (Placer) hidden, never the row itself, so the list's layout and the
// board's slide do not change; a body lifted out of its row is left alone.
class RowWindow : public Platform::Behaviour {
public:
    // ---- level data, in order --------------------------------------------
    // The parent of the rows (the board's ScrollPanel).
    Platform::Handle<Platform::Transform> rows;
    // The rectangle the rows show in.
    Platform::Handle<Platform::RectTransform> window;

    // After the layout and the slide of the frame have moved the rows.
    void LateUpdate() override;
};

}  // namespace Nolvo::UI::Leaderboard
