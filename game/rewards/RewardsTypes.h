#pragma once

// Registers the kinds of the rewarded boosts: the reward description, the
// ads handler, the reward and ad buttons, the world ad pickups, their
// handler and the world ad panel.
void RegisterRewardsTypes();
