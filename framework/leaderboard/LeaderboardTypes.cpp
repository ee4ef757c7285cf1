/*
 * Describes the board's components and name lists to the type registry, so that content can fill
 * their fields by name, and checks what was read. The validators report through the ReadContext
 * and change nothing. The controller's check ties several fields together: the player count
 * decides whether and at how many points the score curve is tested.
 */
#include "framework/leaderboard/LeaderboardTypes.h"

#include <string>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefTypes.h"
#include "framework/leaderboard/LeaderBoardUser.h"
#include "framework/leaderboard/LeaderboardController.h"
#include "framework/leaderboard/NickLists.h"
#include "framework/leaderboard/RowWindow.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

namespace Nolvo::UI::Leaderboard {

namespace {

// The curve must fall over the indices the board scores with it, or the
// ranks (the first score the total reaches) would skip generated players.
void ValidateScoreCurve(const Platform::Curve& curve, int n, Platform::ReadContext& context) {
    // Samples the curve at j / N, as LeaderboardController::Build does: with N = 100, index 25
    // reads it at 0.25 and the last index at 0.99, not 1.
    const auto at = [&](int j) { return curve.Evaluate(static_cast<float>(j) / static_cast<float>(n)); };
    // Equal neighbours pass, as a tie does not break the order RankOf searches in.
    for (int j = 1; j < n; ++j)
        if (at(j) > at(j - 1)) {
            context.FieldError("ScoreCurve", "must fall from index 0 to index N - 1 (N = " + std::to_string(n) +
                                                 "), but it rises from index " + std::to_string(j - 1) + " (" +
                                                 Platform::NumberText(at(j - 1)) + ") to index " + std::to_string(j) +
                                                 " (" + Platform::NumberText(at(j)) + ")");
            // One error for the first rise is enough; a curve that climbs throughout would
            // otherwise report nearly every index.
            return;
        }
    // With no rise found, a first value not above the last means a flat curve. The negated test
    // also catches a NaN at either end, which `<=` would let through.
    if (!(at(0) > at(n - 1)))
        context.FieldError("ScoreCurve", "must fall from index 0 to index N - 1 (N = " + std::to_string(n) +
                                             "), but it stays at " + Platform::NumberText(at(0)));
}

void ValidateController(const LeaderboardController& board, Platform::ReadContext& context) {
    if (board.nuberOfUser) {
        // The default is checked here, while LeaderboardController::Build reads the current value
        // and raises it to 24 itself.
        const int n = board.nuberOfUser->DefaultValue();
        // Too small a count skips the curve test, which divides by N: 23 is reported here, 24 goes
        // on to the curve.
        if (n < LeaderboardController::zeroRows)
            context.FieldError("nuberOfUser", "\"" + board.nuberOfUser->Id + "\" gives " + std::to_string(n) +
                                                  " generated players; the board needs at least " +
                                                  std::to_string(LeaderboardController::zeroRows));
        else
            ValidateScoreCurve(board.ScoreCurve, n, context);
    }
    // The cast gives null both for a missing asset and for one of another type, so one message
    // covers the two.
    if (!dynamic_cast<const NickLists*>(context.FindAsset(NickLists::resourcePath)))
        context.Error("the board draws its names from the asset \"" + std::string(NickLists::resourcePath) +
                      "\", which is missing or not a NickLists");
}

void ValidateRow(const LeaderBoardUser& row, Platform::ReadContext& context) {
    // The list is not marked Required, but its entries are checked: LeaderBoardUser::Build passes
    // over an empty handle silently, and that background would keep its colour on the player's
    // row.
    Platform::RequireEntries(row.backGrounds, "backGrounds", context);
}

}  // namespace

void RegisterLeaderboardTypes() {
    // The fields below refer to variables and UI components, so those types go in ahead of the
    // board's own.
    Nolvo::Cref::RegisterCrefTypes();
    Platform::RegisterUiTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    // Registered before NickLists, whose `lists` field is made of these records.
    registry.RegisterRecord<NickList>("NickList", [](Platform::TypeBuilder<NickList>& type) {
        type.Field("key", &NickList::key).Field("names", &NickList::names);
    });
    registry.RegisterAsset<NickLists>("NickLists", [](Platform::TypeBuilder<NickLists>& type) {
        type.Field("lists", &NickLists::lists).Validate(&NickLists::Validate);
    });
    registry.RegisterComponent<LeaderBoardUser>("LeaderBoardUser", [](Platform::TypeBuilder<LeaderBoardUser>& type) {
        type.Field("ID", &LeaderBoardUser::ID, Platform::FieldAttribute::Required())
            .Field("Score", &LeaderBoardUser::Score, Platform::FieldAttribute::Required())
            .Field("Name", &LeaderBoardUser::Name, Platform::FieldAttribute::Required())
            .Field("Placer", &LeaderBoardUser::Placer, Platform::FieldAttribute::Required())
            .Field("backGrounds", &LeaderBoardUser::backGrounds)
            .Validate(&ValidateRow);
    });
    registry.RegisterComponent<RowWindow>("RowWindow", [](Platform::TypeBuilder<RowWindow>& type) {
        type.Field("rows", &RowWindow::rows, Platform::FieldAttribute::Required())
            .Field("window", &RowWindow::window, Platform::FieldAttribute::Required());
    });
    registry.RegisterComponent<LeaderboardController>(
        "LeaderboardController", [](Platform::TypeBuilder<LeaderboardController>& type) {
            using C = LeaderboardController;
            // The strings are the names content uses, and ValidateController repeats some in its
            // errors, so a rename must change both. UpdatingPanel may stay empty because the
            // controller tests it before use; ScrollPanel is dereferenced untested when rows are
            // added, so it has to be Required.
            type.Field("LeaderBoardUserTemplate", &C::LeaderBoardUserTemplate, Platform::FieldAttribute::Required())
                .Field("ScrollPanel", &C::ScrollPanel, Platform::FieldAttribute::Required())
                .Field("UpdatingPanel", &C::UpdatingPanel)
                .Field("ScoreText", &C::ScoreText, Platform::FieldAttribute::Required())
                .Field("MaxScoreText", &C::MaxScoreText, Platform::FieldAttribute::Required())
                .Field("slideAnim", &C::slideAnim)
                .Field("loader", &C::loader, Platform::FieldAttribute::Required())
                .Field("nuberOfUser", &C::nuberOfUser, Platform::FieldAttribute::Required())
                .Field("maxScoreClampValue", &C::maxScoreClampValue, Platform::FieldAttribute::Required())
                .Field("playerMaxLevelScore", &C::playerMaxLevelScore, Platform::FieldAttribute::Required())
                .Field("playerInLevelScore", &C::playerInLevelScore, Platform::FieldAttribute::Required())
                .Field("playerTotalScore", &C::playerTotalScore, Platform::FieldAttribute::Required())
                .Field("ScoreCurve", &C::ScoreCurve)
                .Method("Build", &C::Build)
                .Method("Reveal", &C::Reveal)
                .Validate(&ValidateController);
        });
}

}  // namespace Nolvo::UI::Leaderboard
