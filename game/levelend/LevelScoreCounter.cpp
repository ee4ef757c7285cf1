/*
 * Turns rises of the money balance into level score by comparing each new balance with the last
 * one seen. Subscribing takes a fresh starting balance, so money gained while the component is
 * disabled is not scored.
 */
#include "game/levelend/LevelScoreCounter.h"

#include <algorithm>
#include <limits>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"

void LevelScoreCounter::Start() {
    _started = true;
    Subscribe();
}

void LevelScoreCounter::OnEnable() {
    if (_started) Subscribe();
}

void LevelScoreCounter::OnDisable() {
    if (!_subscribed) return;
    playerMoney->RemoveEvent({*this, &LevelScoreCounter::MoneyChanged});
    _subscribed = false;
}

void LevelScoreCounter::Subscribe() {
    if (_subscribed || !playerMoney || !playerInLevelScore) return;
    _lastMoney = playerMoney->Value();
    playerMoney->AddEvent({*this, &LevelScoreCounter::MoneyChanged});
    _subscribed = true;
}

// The score is 32-bit: earnings beyond it leave it at its largest value.
void LevelScoreCounter::MoneyChanged() {
    const std::uint64_t money = playerMoney->Value();
    // From 100 to 130 earns 30. A fall to 80 earns 0 but becomes the new mark, so climbing back to
    // 100 earns 20.
    const std::uint64_t earned = money > _lastMoney ? money - _lastMoney : 0;
    _lastMoney = money;
    if (earned == 0) return;
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    const std::int64_t score = std::max<std::int32_t>(playerInLevelScore->Value(), 0);
    // Capping earned before adding keeps the 64-bit sum from wrapping.
    const std::uint64_t sum = static_cast<std::uint64_t>(score) + std::min(earned, largest);
    playerInLevelScore->SetValue(static_cast<std::int32_t>(std::min(sum, largest)));
}
