#pragma once

#include <vector>

namespace Platform {

// One key of a curve. Tangents are slopes (value per unit of time); an
// infinite tangent makes the segment on that side a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A curve authored in the level data: cubic Hermite segments between keys,
// the value of the first or last key outside their range.
class Curve {
public:
    Curve() = default;
    // Keys are kept sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line through two keys, flat outside them.
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    void AddKey(const Keyframe& key);

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Platform
