/*
 * Runs the themed level: clones the sub-level that the active theme's counter points at and moves
 * that counter on after a win. InitLevel loads the saved variables first, since the steps after it
 * read them. From then on a win and a theme switch follow the same path: change the variables,
 * rebuild the area through InitCalculateSubLevelToEnjoy, then save through _loader. The shop works
 * in two steps, ChangeThemeBasedOnInput deciding what to offer and SelectTheme buying and
 * switching. Theme entries are reached through ThemeAt, which turns a bad index into a logged
 * null.
 */
#include "game/level/BrezzoLevelManager.h"

#include <string>

#include "framework/core/FlowTrace.h"
#include "framework/core/WrappingAdd.h"
#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectableManager.h"
#include "game/economy/ProgressBarController.h"
#include "game/economy/UI_ShopManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "platform/audio/Audio.h"
#include "platform/content/Instantiate.h"
#include "platform/runtime/DebugKeys.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

namespace {
// The counter only grows, but a damaged save may hold a negative one: the
// Euclidean remainder keeps the choice inside the cycle either way.
std::size_t CycleIndex(int counter, std::size_t count) {
    // Made signed so that the remainder is taken in signed arithmetic; against a 64-bit unsigned
    // count, a counter of -1 would first turn into a huge positive number.
    const long long n = static_cast<long long>(count);
    // Adding n lifts a negative remainder into range, and the second remainder brings the others
    // back below n. With 3 sub-levels, counter 7 gives 1, then 4, then 1; counter -1 gives -1,
    // then 2, then 2. The count must not be zero, so both callers rule out an empty list first.
    return static_cast<std::size_t>(((static_cast<long long>(counter) % n) + n) % n);
}
}  // namespace

void BrezzoLevelManager::InitLevel() {
    _loader->LoadAllCrefs();
    LevelManager::instance = this;
    // Set before the area is built: the sub-level's set-up reaches back through this handle for
    // GetNextSubLevel and places no next area without it.
    instance = this;
    if (!THEMES.empty() && !HasTheme(ActiveThemeIndex->Value())) {
        // A save from a build with more themes: play the first theme rather
        // than index past the list. The saved index is replaced only by the
        // next theme selection or win, which save the loader's list.
        ActiveThemeIndex->ReportOutOfRange(std::to_string(ActiveThemeIndex->Value()),
                                           "the themes 0 to " + std::to_string(THEMES.size() - 1), "theme 0");
        ActiveThemeIndex->SetValue(0);
    }
    InitCalculateSubLevelToEnjoy();
    // Comes after the index test, so the shop is given the theme that is really in play.
    if (UI_ShopManager* shop = UI_ShopManager::instance.Get()) shop->Init(ActiveThemeIndex->Value());
    BrezzoAdsHandler::ShowBanner();
}

void BrezzoLevelManager::Update() {
    // Raises the event directly, so the win sound of ShowWinPanel is not played.
    if (Platform::DebugKeys::Of(GetSceneObject().GetRuntime()).Pressed(Platform::Key::A))
        BZ_showWinPanel->InvokeEvent();
}

Nolvo::Cref::CrefINT& BrezzoLevelManager::levelIndex() const { return *BrezzoLevelIndex; }

void BrezzoLevelManager::InitCalculateSubLevelToEnjoy() {
    const Themes* theme = ActiveTheme();
    if (!theme) return;
    // Tested before the old area is destroyed, so the player keeps the area already there; it also
    // keeps a zero count away from CycleIndex.
    if (theme->subLevels.empty()) {
        Platform::Log::Error("BrezzoLevelManager: theme " + std::to_string(ActiveThemeIndex->Value()) +
                             " has no sub-levels; the area is left as it is");
        return;
    }
    const int counter = theme->themeActiveLevelIndexCref->Value();
    const std::size_t chosenIndex = CycleIndex(counter, theme->subLevels.size());
    const Platform::TemplateRef<BrezzoSubLevelManager>& chosen = theme->subLevels[chosenIndex];

    Platform::Runtime& runtime = GetSceneObject().GetRuntime();
    // Empty on the first run, when there is no area to remove yet.
    if (BrezzoSubLevelManager* previous = activeSubLevel.Get()) runtime.Destroy(previous->GetSceneObject());

    activeSubLevel = &Platform::Instantiate(chosen, GetTransform());
    Nolvo::Core::FlowTrace& trace = runtime.GetService<Nolvo::Core::FlowTrace>();
    if (trace.Enabled())
        trace.Write("sub-level in play: \"" + chosen->ResourcePath() + "\" (theme " +
                    std::to_string(ActiveThemeIndex->Value()) + ", counter " + std::to_string(counter) +
                    ", sub-level " + std::to_string(chosenIndex) + " of " + std::to_string(theme->subLevels.size()) +
                    ", won " + std::to_string(BrezzoLevelIndex->Value()) + ")");
    // Runs before the event goes out, so that its listeners meet an area already set up.
    activeSubLevel->InitLevel();
    BZ_postLevelAwake->InvokeEvent();
}

// Looks one step ahead without moving the counter. With 3 sub-levels and a counter of 2, index 3
// wraps to 0, the first again; a theme with a single sub-level yields that same one. The wrapping
// sum keeps the largest counter from overflowing.
Platform::TemplateRef<BrezzoSubLevelManager> BrezzoLevelManager::GetNextSubLevel() const {
    const Themes* theme = ActiveTheme();
    if (!theme || theme->subLevels.empty()) return {};
    const int counter = theme->themeActiveLevelIndexCref->Value();
    return theme->subLevels[CycleIndex(Nolvo::Core::WrappingAdd(counter, 1), theme->subLevels.size())];
}

// Buys and switches nothing. With 50 diamonds, an unowned theme priced 50 passes and one priced 51
// gets the refusal; an owned theme passes whatever the balance.
void BrezzoLevelManager::ChangeThemeBasedOnInput(int index) {
    if (!ThemeAt(index)) return;
    UI_ShopManager* shop = UI_ShopManager::instance.Get();
    if (!IsThemeActive(index) && playerDiamondCount->Value() < GetThemePrice(index)) {
        if (shop) shop->ShakeButtonErrorFeedBack();
        return;
    }
    if (index != ActiveThemeIndex->Value() && shop) shop->OpenApplyPanel();
}

void BrezzoLevelManager::SelectTheme(int index) {
    // The purchase comes first, so a refusal leaves the index, the progress and the area
    // untouched. The index is then set before the rebuild, which reads it, and the save comes last
    // to take in ownership and index together.
    if (!ThemeAt(index) || !BuyTheme(index)) return;
    ActiveThemeIndex->SetValue(index);
    // The drops counted so far were the left area's: kept, the new area's
    // bar would start part full and its letters come out before its goal.
    if (CollectableManager* registry = CollectableManager::instance.Get()) registry->ResetProgressBar();
    if (ProgressBarController* bar = ProgressBarController::instance.Get()) bar->ResetProgressBar();
    if (UI_ShopManager* shop = UI_ShopManager::instance.Get()) shop->PressAnim();
    InitCalculateSubLevelToEnjoy();
    _loader->SaveAllCrefs();
}

bool BrezzoLevelManager::BuyTheme(int index) {
    const Themes* theme = ThemeAt(index);
    if (!theme) return false;
    // An owned theme counts as success without touching the diamonds, which is why the price is
    // taken only once.
    if (theme->isThemeActive->Value()) return true;
    // The shop offers the purchase only after ChangeThemeBasedOnInput found
    // it affordable, but SelectTheme can also be bound straight from the
    // level data: a price above the balance is refused here as well, with
    // the shop's refusal, so the diamonds never wrap. Nothing changes and
    // nothing is saved then.
    const std::uint64_t price = theme->themePrice->Value();
    if (playerDiamondCount->Value() < price) {
        if (UI_ShopManager* shop = UI_ShopManager::instance.Get()) shop->ShakeButtonErrorFeedBack();
        return false;
    }
    theme->isThemeActive->SetValue(true);
    Platform::Services::Audio::Instance().PlayEffect(themeBoughtSound);
    // The player saves the diamonds itself.
    if (PlayerController* player = PlayerController::instance.Get()) {
        player->DecreaseDiamond(price);
    } else {
        Platform::Log::Error("BrezzoLevelManager: theme " + std::to_string(index) +
                             " is owned now, but there is no player in play to take its price of " +
                             std::to_string(price) + " diamonds from");
    }
    return true;
}

// A bad index reads as not owned.
bool BrezzoLevelManager::IsThemeActive(int themeIndex) const {
    const Themes* theme = ThemeAt(themeIndex);
    return theme && theme->isThemeActive->Value();
}

bool BrezzoLevelManager::IsThemeActiveIsSameWithUI(int themeIndex) const {
    return themeIndex == ActiveThemeIndex->Value();
}

// A missing theme also gives 0, so callers that act on the price have to test the index first, as
// ChangeThemeBasedOnInput does.
std::uint64_t BrezzoLevelManager::GetThemePrice(int themeIndex) const {
    const Themes* theme = ThemeAt(themeIndex);
    return theme ? theme->themePrice->Value() : 0;
}

// Leaves the counters alone; moving on is WinEvent's part.
void BrezzoLevelManager::ShowWinPanel() {
    Platform::Services::Audio::Instance().PlayEffect(winSound);
    BZ_showWinPanel->InvokeEvent();
}

void BrezzoLevelManager::WinEvent() {
    const Themes* theme = ActiveTheme();
    if (!theme) return;
    // Both counters move before the rebuild, which reads the theme's own one. In a theme of 5
    // sub-levels, a counter of 4 becomes 5 and the cycle starts again at the first.
    BrezzoLevelIndex->SetValue(Nolvo::Core::WrappingAdd(BrezzoLevelIndex->Value(), 1));
    theme->themeActiveLevelIndexCref->SetValue(Nolvo::Core::WrappingAdd(theme->themeActiveLevelIndexCref->Value(), 1));
    InitCalculateSubLevelToEnjoy();
    _loader->SaveAllCrefs();
}

// The area and the counters stay as they are, so the same sub-level remains the current one.
void BrezzoLevelManager::LoseEvent() { BrezzoAdsHandler::HideBanner(); }

bool BrezzoLevelManager::HasTheme(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < THEMES.size();
}

// The pointer leads straight into THEMES, so it holds only as long as that list is not changed.
const BrezzoLevelManager::Themes* BrezzoLevelManager::ThemeAt(int index) const {
    if (HasTheme(index)) return &THEMES[static_cast<std::size_t>(index)];
    Platform::Log::Error("BrezzoLevelManager: no theme at index " + std::to_string(index) + " (there are " +
                         std::to_string(THEMES.size()) + ")");
    return nullptr;
}

const BrezzoLevelManager::Themes* BrezzoLevelManager::ActiveTheme() const { return ThemeAt(ActiveThemeIndex->Value()); }
