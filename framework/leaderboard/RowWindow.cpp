/*
 * Hides the body of each row that does not fit wholly inside the window and shows it again once it
 * does. Only the Placer is switched, so the row itself keeps its place in the list.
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
        // A body lifted out by LeaderboardController::Slide has another parent and is left alone,
        // staying visible while its row moves.
        if (!row || !row->Placer || row->Placer->Parent() != child) continue;
        // Whole rows only: one cut by the window's edge would run into what
        // stands beside the window.
        const auto* rect = child->GetSceneObject().GetComponent<Platform::RectTransform>();
        const Platform::LocalRect own = rect ? rect->GetRect() : Platform::LocalRect{};
        const float top = frame.InverseTransformPoint(child->TransformPoint({0.0f, own.Max().y, 0.0f})).y;
        const float bottom = frame.InverseTransformPoint(child->TransformPoint({0.0f, own.min.y, 0.0f})).y;
        // Tolerates rounding at the edges: a row 0.3 past one still shows, 0.6 past hides.
        const float slack = 0.5f;
        const bool inside = bottom >= area.min.y - slack && top <= area.Max().y + slack;
        if (row->Placer->GetSceneObject().ActiveSelf() != inside) row->Placer->GetSceneObject().SetActive(inside);
    }
}

}  // namespace Nolvo::UI::Leaderboard
