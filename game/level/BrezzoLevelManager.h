#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/LevelManager.h"
#include "game/economy/ThemeShelf.h"
#include "game/rewards/LevelInPlay.h"
#include "platform/content/Template.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref {
class CrefBOOL;
class CrefEvent;
class CrefINT;
class CrefULONG;
namespace Helper {
class CrefLoader;
}
}  // namespace Nolvo::Cref

class BrezzoSubLevelManager;

// The game's one level: a list of themes, each a cycle of sub-levels, with
// exactly one sub-level clone in play. Every theme remembers in a variable of
// its own which of its sub-levels comes next, so switching themes resumes
// each where it was left.
class BrezzoLevelManager : public Nolvo::Core::LevelManager, public LevelInPlay, public ThemeShelf {
public:
    // A theme paid for.
    static constexpr std::string_view themeBoughtSound = "ThemeBought";
    // The area cleared, as the win panel opens.
    static constexpr std::string_view winSound = "Win";

    // One theme as the level data describes it.
    struct Themes {
        // Owned: bought, or given from the start by its default.
        Platform::Handle<Nolvo::Cref::CrefBOOL> isThemeActive;
        // The price in diamonds (its default; nothing changes it).
        Platform::Handle<Nolvo::Cref::CrefULONG> themePrice;
        // How many of this theme's sub-levels have been won.
        Platform::Handle<Nolvo::Cref::CrefINT> themeActiveLevelIndexCref;
        // Play order; the cycle starts again after the last.
        std::vector<Platform::TemplateRef<BrezzoSubLevelManager>> subLevels;
    };

    // The level manager that last ran InitLevel. Nothing clears it, but as a
    // weak handle it reads as empty once that level is destroyed (a level
    // change, a scene load), so no caller reaches a level that is gone.
    static inline Platform::Handle<BrezzoLevelManager> instance;

    // ---- level data, in order --------------------------------------------
    // Raised each time a sub-level has been cloned and set up.
    Platform::Handle<Nolvo::Cref::CrefEvent> BZ_postLevelAwake;
    Platform::Handle<Nolvo::Cref::CrefEvent> BZ_showWinPanel;
    // For the level data's own wiring; never raised or watched here.
    Platform::Handle<Nolvo::Cref::CrefEvent> BZ_loadNextLevel;
    // Loaded when the level is set up, saved after a win or a theme change.
    Platform::Handle<Nolvo::Cref::Helper::CrefLoader> _loader;
    // Sub-levels won over all themes.
    Platform::Handle<Nolvo::Cref::CrefINT> BrezzoLevelIndex;
    Platform::Handle<Nolvo::Cref::CrefINT> ActiveThemeIndex;
    // The player's diamonds (the player controller's own variable); read
    // here only to test whether a theme is affordable.
    Platform::Handle<Nolvo::Cref::CrefULONG> playerDiamondCount;
    // In shop order.
    std::vector<Themes> THEMES;

    // The sub-level clone in play; empty before the first.
    Platform::Handle<BrezzoSubLevelManager> activeSubLevel;

    // Loads the level's variables and puts the active theme's current
    // sub-level in play. A saved active theme index outside THEMES (a save
    // of a build with more themes) plays theme 0, with one warning; a
    // negative saved counter still picks a sub-level of the cycle.
    void InitLevel() override;
    // The key A raises BZ_showWinPanel.
    void Update() override;

    // The won-sub-levels variable itself.
    Nolvo::Cref::CrefINT& levelIndex() const override;
    Platform::Transform& LevelTransform() override { return GetTransform(); }

    // Replaces the sub-level in play by a fresh clone of the one the active
    // theme's counter selects.
    void InitCalculateSubLevelToEnjoy();
    // The template after the one in play, within the active theme.
    Platform::TemplateRef<BrezzoSubLevelManager> GetNextSubLevel() const;

    // The shop's select button for the theme at `index`.
    void ChangeThemeBasedOnInput(int index) override;
    // Buys the theme if it is not owned, makes it active and switches the
    // area to it; a theme the diamonds cannot pay for is left as it was.
    void SelectTheme(int index) override;
    bool IsThemeActive(int themeIndex) const override;
    bool IsThemeActiveIsSameWithUI(int themeIndex) const override;
    std::uint64_t GetThemePrice(int themeIndex) const override;

    void ShowWinPanel() override;
    // Moves on to the next sub-level of the active theme after a win.
    void WinEvent();
    void LoseEvent();

private:
    // Marks the theme owned and takes its price, once; true when the theme
    // is owned afterwards. A price above the diamonds is refused (false)
    // with the shop's refusal, changing and saving nothing.
    bool BuyTheme(int index);
    // The theme at `index`, or null (reported) when there is none: an index
    // from a damaged save or a caller's mistake must not read past the list.
    const Themes* ThemeAt(int index) const;
    bool HasTheme(int index) const;
    const Themes* ActiveTheme() const;
};
