#pragma once

#include "game/collection/Collectable.h"

// A letter of the level-end word: each one sucked up builds a bridge segment.
class Letter final : public Collectable {};
