#pragma once

// The area's progress as the interface above the collection shows it.
// Reached through Platform::Reach<ProgressDisplay>.
class ProgressDisplay {
public:
    // Animates the shown progress to currentValue ÷ maxValue.
    virtual void UpdateFillImage(float currentValue, float maxValue) = 0;

protected:
    ~ProgressDisplay() = default;
};
