/*
 * Fills the type registry layer by layer: platform kinds first, then the framework and the
 * publisher SDK, then the game's own, with the leaderboard last.
 */
#include "game/setup/GameTypes.h"

#include "framework/core/CoreTypes.h"
#include "framework/cref/CrefTypes.h"
#include "framework/effects/EffectsTypes.h"
#include "framework/leaderboard/LeaderboardTypes.h"
#include "game/collection/CollectionTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/level/LevelTypes.h"
#include "game/levelend/LevelEndTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/rewards/RewardsTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "publisher_sdk/PublisherSdkTypes.h"

// Must run before a ContentLibrary is constructed, because the constructor already looks asset
// kinds up in the registry and reports one it does not find as unknown.
void RegisterGameTypes() {
    Platform::RegisterPhysicsTypes();
    Platform::RegisterTweenTypes();
    // RegisterRewardsTypes calls this too, so it runs more than once here.
    Platform::RegisterUiTypes();
    Platform::RegisterRenderTypes();
    Nolvo::Cref::RegisterCrefTypes();
    Nolvo::Core::RegisterCoreTypes();
    Quillon::RegisterPublisherSdkTypes();
    Nolvo::Genericsystems::RegisterEffectsTypes();
    RegisterLevelTypes();
    RegisterPlayerTypes();
    RegisterCollectionTypes();
    RegisterEconomyTypes();
    RegisterRewardsTypes();
    RegisterLevelEndTypes();
    Nolvo::UI::Leaderboard::RegisterLeaderboardTypes();
}
