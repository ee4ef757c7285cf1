/*
 * Turns amounts into short money text and edits single coordinates of transforms and vectors.
 * ToMoneyString picks the unit, divides in float and hands the quotient to TwoDecimals, which
 * rounds on decimal digits instead of on the float. The transform operations share four templates,
 * world or local and set or add, with the axis as an index from 0 for x to 2 for z. The functions
 * keep no state between calls.
 */
#include "framework/genericsystems/Extends.h"

#include <cstdlib>

#include "platform/runtime/LibraryGaps.h"
#include "platform/runtime/Transform.h"

namespace Nolvo::Genericsystems {

namespace {

// The quotient with exactly two decimals: first rounded to 7 significant
// digits (to nearest, halves to even, on its exact binary value), then that
// digit string cut to two decimals, rounding up from a dropped 5.
std::string TwoDecimals(float quotient) {
    char buffer[32];
    // One digit before the point and six after it: 1.5 becomes "1.500000e+00". The call writes no
    // terminating zero, so the returned end pointer bounds the text.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, quotient, std::chars_format::scientific, 6).ptr;
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    // Leaves out the point at index 1, which gives 7 plain digits. A minus sign would shift these
    // positions, so the quotient must not be negative; ToMoneyString passes at least 1.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);

    // Lay the digits out around the decimal point: `whole` integer digits.
    int whole = exponent + 1;
    // Below 1 the missing zeros go in front: 0.05 has exponent -2, so `whole` is -1 and two zeros
    // make "005000000", read as 0.05000000.
    if (whole <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - whole), '0');
        whole = 1;
    }
    const auto integerDigits = static_cast<std::size_t>(whole);
    // Two decimals and the digit that decides the rounding must exist. A quotient of 18000 has 5
    // integer digits and needs 8 in all, so one zero joins the 7.
    if (digits.size() < integerDigits + 3) {
        digits.append(integerDigits + 3 - digits.size(), '0');
    }
    // This is the third decimal. For 1235 the digits are "1235000", the third decimal is 5, and
    // "123" becomes "124", shown as "1.24 K".
    const bool up = digits[integerDigits + 2] >= '5';
    digits.resize(integerDigits + 2);
    if (up) {
        std::size_t i = digits.size();
        // The carry turns trailing nines to zeros. For 999999 the kept digits "99999" all turn
        // over and a leading 1 is added, so the text is "1000.00 K"; the unit is not chosen again.
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(0, 1, '1');
        } else {
            ++digits[i - 1];
        }
    }
    // Counting from the end puts the point in the right place even when the carry has added a
    // digit.
    digits.insert(digits.size() - 2, 1, '.');
    return digits;
}

}  // namespace

std::string Extends::ToMoneyString(std::uint64_t value) {
    if (value <= 999) {
        return std::to_string(value);
    }
    // The unit is chosen on the exact amount, before the division.
    float divisor = 1000.0f;
    const char* unit = " K";
    // Billions are tested first, since such an amount would also pass the test for millions.
    if (value >= 1000000000) {
        divisor = 1000000000.0f;
        unit = " B";
    } else if (value >= 1000000) {
        divisor = 1000000.0f;
        unit = " M";
    }
    // A float holds whole numbers exactly only up to 16777216, so a larger amount may already be
    // rounded here, before the division.
    const float quotient = static_cast<float>(value) / divisor;
    return TwoDecimals(quotient) + unit;
}

// ---- coordinate helpers --------------------------------------------------------

namespace {

template <int Axis>
void SetWorld(Platform::Transform& transform, float amount) {
    glm::vec3 position = transform.Position();
    position[Axis] = amount;
    transform.SetPosition(position);
}

template <int Axis>
void AddWorld(Platform::Transform& transform, float amount) {
    glm::vec3 position = transform.Position();
    position[Axis] += amount;
    transform.SetPosition(position);
}

// Under a rotated parent this changes the position along the parent's axis, not the world's.
template <int Axis>
void SetLocal(Platform::Transform& transform, float amount) {
    glm::vec3 position = transform.LocalPosition();
    position[Axis] = amount;
    transform.SetLocalPosition(position);
}

template <int Axis>
void AddLocal(Platform::Transform& transform, float amount) {
    glm::vec3 position = transform.LocalPosition();
    position[Axis] += amount;
    transform.SetLocalPosition(position);
}

}  // namespace

void Extends::SetX(Platform::Transform& transform, float amount) { SetWorld<0>(transform, amount); }
void Extends::SetY(Platform::Transform& transform, float amount) { SetWorld<1>(transform, amount); }
void Extends::SetZ(Platform::Transform& transform, float amount) { SetWorld<2>(transform, amount); }
void Extends::AddX(Platform::Transform& transform, float amount) { AddWorld<0>(transform, amount); }
void Extends::AddY(Platform::Transform& transform, float amount) { AddWorld<1>(transform, amount); }
void Extends::AddZ(Platform::Transform& transform, float amount) { AddWorld<2>(transform, amount); }
void Extends::SetLocalX(Platform::Transform& transform, float amount) { SetLocal<0>(transform, amount); }
void Extends::SetLocalY(Platform::Transform& transform, float amount) { SetLocal<1>(transform, amount); }
void Extends::SetLocalZ(Platform::Transform& transform, float amount) { SetLocal<2>(transform, amount); }
void Extends::AddLocalX(Platform::Transform& transform, float amount) { AddLocal<0>(transform, amount); }
void Extends::AddLocalY(Platform::Transform& transform, float amount) { AddLocal<1>(transform, amount); }
void Extends::AddLocalZ(Platform::Transform& transform, float amount) { AddLocal<2>(transform, amount); }

// These overloads work on a copy, so a caller that ignores the result changes nothing.
glm::vec3 Extends::SetX(glm::vec3 vector, float amount) { return {amount, vector.y, vector.z}; }
glm::vec3 Extends::SetY(glm::vec3 vector, float amount) { return {vector.x, amount, vector.z}; }
glm::vec3 Extends::SetZ(glm::vec3 vector, float amount) { return {vector.x, vector.y, amount}; }
glm::vec3 Extends::AddX(glm::vec3 vector, float amount) { return {vector.x + amount, vector.y, vector.z}; }
glm::vec3 Extends::AddY(glm::vec3 vector, float amount) { return {vector.x, vector.y + amount, vector.z}; }
glm::vec3 Extends::AddZ(glm::vec3 vector, float amount) { return {vector.x, vector.y, vector.z + amount}; }

}  // namespace Nolvo::Genericsystems
