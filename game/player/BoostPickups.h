#pragma once

// The world's boost pickups as the player sees them: while a timed boost of
// a kind runs, the pickups of that kind stay hidden. The world ad handler
// above implements it (Platform::Reach<BoostPickups>).
class BoostPickups {
public:
    // True when a boost of the kind starts (its pickups hide), false when it ends.
    virtual void SetActivenessOfSpeedReward(bool isActive) = 0;
    virtual void SetActivenessOfSizeReward(bool isActive) = 0;
    virtual void SetActivenessOfCapacityReward(bool isActive) = 0;

protected:
    ~BoostPickups() = default;
};
