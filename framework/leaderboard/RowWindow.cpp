/*
 * Once a frame, compares the centre of each row with the window's vertical extent and switches the
 * row's body on or off to match.
 */
#include "framework/leaderboard/RowWindow.h"

#include "framework/leaderboard/LeaderBoardUser.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Nolvo::UI::Leaderboard {

void RowWindow::LateUpdate() {
    if (!rows || !window) return;
    const Platform::LocalRect area = window->GetRect();
    const Platform::Transform& frame = window->GetTransform();
    for (Platform::Transform* child : rows->Children()) {
        auto* row = child->GetSceneObject().GetComponent<LeaderBoardUser>();
        if (!row || !row->Placer || row->Placer->Parent() != child) continue;
        // The centre is taken into the window's own space, where GetRect's bounds apply. A row
        // straddling an edge shows while its centre is inside.
        const glm::vec3 centre = frame.InverseTransformPoint(child->Position());
        const bool inside = centre.y >= area.min.y && centre.y <= area.Max().y;
        if (row->Placer->GetSceneObject().ActiveSelf() != inside) row->Placer->GetSceneObject().SetActive(inside);
    }
}

}  // namespace Nolvo::UI::Leaderboard
