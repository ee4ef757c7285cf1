#pragma once

namespace Nolvo::Cref {
class CrefINT;
}
namespace Platform {
class Transform;
}

// The level in play as the folders below it see it (the rewards are the
// lowest that ask): how far the player has come, where what lasts as long as
// the level hangs, and the win. The level implements it; its registration
// says where the one in play is found (Platform::Reach<LevelInPlay>).
class LevelInPlay {
public:
    // Sub-levels won over all themes.
    virtual Nolvo::Cref::CrefINT& levelIndex() const = 0;
    // Objects made under it go when the level does.
    virtual Platform::Transform& LevelTransform() = 0;
    virtual void ShowWinPanel() = 0;

protected:
    ~LevelInPlay() = default;
};
