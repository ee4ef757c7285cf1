/*
 * Fills a board row's labels: rank and score first, then either the player's look or a name drawn
 * at random. A label is set only if its handle is, so a partly wired row still shows the rest.
 */
#include "framework/leaderboard/LeaderBoardUser.h"

#include "framework/leaderboard/Data.h"
#include "platform/runtime/RandomSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Nolvo::UI::Leaderboard {

void LeaderBoardUser::Build(int _score, int _id, bool User) {
    // A fresh seed for this one call: the name drawn does not follow a generator the caller has
    // seeded.
    std::mt19937 random{Platform::RandomSeed()};
    Build(_score, _id, User, random);
}

void LeaderBoardUser::Build(int _score, int _id, bool User, std::mt19937& random) {
    if (ID) ID->SetText(std::string("#").append(std::to_string(_id)));
    if (Score) Score->SetText(std::to_string(_score));
    // The player's row returns before any draw, so it leaves `random` unchanged for the generated
    // rows that follow.
    if (User) {
        for (const auto& background : backGrounds)
            if (background) background->SetColor(Platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
        if (Name) Name->SetTextKey("boardYou");
        return;
    }
    // The key first, then a name within it: a name of a short list is more
    // likely than one of a long list.
    const std::vector<NickList>& nicks = Data::allNicks();
    if (nicks.empty()) return;
    const NickList& list =
        nicks[static_cast<std::size_t>(Platform::RandomRange(random, 0, static_cast<int>(nicks.size())))];
    if (list.names.empty() || !Name) return;
    Name->SetText(
        list.names[static_cast<std::size_t>(Platform::RandomRange(random, 0, static_cast<int>(list.names.size())))]);
}

void LeaderBoardUser::UpdateValues(const std::string& _score, const std::string& _ID) {
    if (Score) Score->SetText(_score);
    if (ID) ID->SetText(_ID);
}

}  // namespace Nolvo::UI::Leaderboard
