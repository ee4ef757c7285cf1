#pragma once

#include "platform/runtime/Behaviour.h"

// Marks the drop zone's grid of money piles in the level data.
class MoneyZone : public Platform::Behaviour {};
