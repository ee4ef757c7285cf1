/*
 * Shows current / maxValue on the bar; maxValue must not be 0.
 */
#include "game/collection/PlayerProgressBar.h"

#include "platform/ui/Image.h"

void PlayerProgressBar::UpdateFillImage(float current, float maxValue) {
    progressBarImage->SetFillAmount(current / maxValue);
}
