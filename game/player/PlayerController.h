#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <string_view>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Cref {
class CrefINT;
class CrefULONG;
}  // namespace Nolvo::Cref

namespace Platform {
class FollowBody;
class RigCamera;
}  // namespace Platform

class AreaEnd;
class ArrowRoot;
class Collectable;
class CollectableRotator;
class DropTarget;
class JoystickHandler;
class PlayerSizeManager;
class StorageController;
class TornadoMotion;

// The tornado, and the one door the rest of the game uses to reach it: it
// forwards to the tornado's companions (movement, size, visuals, arrow,
// suction, storage) and owns the money and diamond balances, the switching
// off and on of the tornado, the storage's trailing of the tornado and the
// rewarded boosts' entry points.
//
// It is On, Off or Pending (a switch-on one second away):
//   On       _enableTornado false, _enableTimer <= 0, suction unlocked
//   Off      _enableTornado false, _enableTimer 0, suction locked, cloud low
//   Pending  _enableTornado true, _enableTimer counting down from 1
class PlayerController : public Platform::Behaviour {
public:
    // Money credited as its icon reaches the counter.
    static constexpr std::string_view moneyCountSound = "MoneyCount";

    // The active player; set by Init.
    static inline Platform::Handle<PlayerController> instance;

    // ---- level data, in order --------------------------------------------
    Platform::Handle<Nolvo::Cref::CrefULONG> playerMoney;
    Platform::Handle<Nolvo::Cref::CrefULONG> playerDiamond;
    // The size card's level; read by UpdateSizeTornado.
    Platform::Handle<Nolvo::Cref::CrefINT> sizeUpgrade;
    // The capacity card's level, which must be the storage's capacityUpgrade
    // for the capacity reward to change the capacity.
    Platform::Handle<Nolvo::Cref::CrefINT> capacityUpgradeCref;
    // The tornado's visual root: scaled with the size level; its scale also
    // sets how far behind a pulled prop may fall before it is lost.
    Platform::Handle<Platform::Transform> meshRoot;
    // The gameplay rig camera; its follow offset grows with the size level.
    Platform::Handle<Platform::RigCamera> gameCam;
    Platform::Handle<StorageController> _storageController;
    Platform::Handle<CollectableRotator> _collectableRotator;
    // The sub-level's drop zone: the sub-level gives it to the tornado it
    // places, as the tornado template cannot know it.
    Platform::Handle<DropTarget> _dropZone;
    Platform::Handle<JoystickHandler> _joystickHandler;
    Platform::Handle<PlayerSizeManager> _playerSizeManager;
    Platform::Handle<ArrowRoot> arrowRoot;
    // The area's level end, where the next-sign arrow points once the goal is
    // reached; set by the sub-level, which holds both.
    Platform::Handle<AreaEnd> _levelEndManager;
    Platform::Handle<TornadoMotion> _tornadoMotion;
    // A cloud above the tornado, lowered while the tornado is off.
    Platform::Handle<Platform::Transform> cloudParentTransform;
    // Hidden when the level ends.
    Platform::Handle<Platform::Transform> CLAMPER;
    // Follow-offset height added and depth taken away per size level.
    float camOffsetY = 0.0f;
    float camOffsetZ = 0.0f;

    // ---- state -----------------------------------------------------------
    // Where the storage container heads in this frame.
    glm::vec3 followPos{0.0f};

    std::uint64_t PlayerMoney() const;
    float EnableTimer() const { return _enableTimer; }
    bool EnableTornadoPending() const { return _enableTornado; }
    float SizeValue() const { return _sizeValue; }

    // Called by the sub-level once it has made the player active.
    void Init();

    void AddMoney(std::uint64_t amount);
    void DecreaseMoney(std::uint64_t amount);
    void AddDiamond(std::uint64_t amount);
    void DecreaseDiamond(std::uint64_t amount);
    // One diamond per end of frame, saved once after the last.
    void AddDiamondFromReward(int amount);

    void DisableTornado();
    // The tornado comes back on one second later.
    void EnableTornado();
    void UpdateSizeTornado();

    void EnteredDropZone();
    void LeftDropZone();
    void DropCollectable(Collectable& collectable);
    void LockMachineGearRotationAfterDelay();

    void EnableJoystick();
    void DisableJoystick();
    void UpdateJoystickSpeed(bool isFull);

    void UpdateSpeedWithReward(float speed);
    void SetRewardedSize();
    void UpdateCapacityWithReward();

    void ArrowTargetDropZone();
    void DisableArrow();
    void ArrowTargetLevelEnd();
    void LevelEndDisableArrow();

    // Moves the tornado's visual root to `pos`, then calls `endAction` if set.
    void GoTowardsVec3Pos(const glm::vec3& pos, std::function<void()> endAction);
    void LevelEnded();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    // Takes back capacity boosts whose timers stop with the player, and
    // credits and saves the rest of diamond rewards still ticking up.
    void OnDisable() override;

private:
    friend struct PlayerTypeRegistration;

    void LockMachineGearRotation();
    Platform::Routine AddByFrame(int amount);
    Platform::Routine CapacityTimer(int tempReward);

    // The rig's follow offset when the player was created: the size-0 place.
    float _camPosY = 0.0f;
    float _camPosZ = 0.0f;
    Platform::Handle<Platform::FollowBody> _camFollowBody;
    float _enableTimer = 0.0f;
    bool _enableTornado = false;
    float _sizeValue = 0.0f;
    // Capacity levels lent by the boosts whose timers still run.
    std::int32_t _lentCapacity = 0;
    // Capacity boosts whose timers still run (one may lend nothing).
    int _capacityBoostsRunning = 0;
    // Diamond rewards still ticking up, and the diamonds they have yet to add.
    int _diamondRewardsRunning = 0;
    std::int64_t _rewardDiamondsOwed = 0;
};
