/*
 * Turns numeric limits into content problems: each check compares a value with its bounds and, on
 * failure, reports the field through the context with the limits and the value found.
 */
#include "platform/content/FieldChecks.h"

#include <cmath>
#include <sstream>

#include "platform/content/ReadContext.h"

namespace Platform {

std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

namespace {
std::string WithUnit(double value, std::string_view unit) {
    return unit.empty() ? NumberText(value) : NumberText(value) + " " + std::string(unit);
}
}  // namespace

void RequireAtLeast(double value, double minimum, std::string_view field, ReadContext& context, std::string_view unit) {
    // Negating the comparison makes NaN fail; infinity would pass it, hence the extra finite test.
    if (!(value >= minimum) || !std::isfinite(value))
        context.FieldError(field,
                           "must be a number of at least " + WithUnit(minimum, unit) + ", found " + NumberText(value));
}

void RequireBetween(double value, double low, double high, std::string_view field, ReadContext& context,
                    std::string_view unit) {
    // NaN fails both comparisons, so the negation reports it too.
    if (!(value >= low && value <= high))
        context.FieldError(field, "must lie between " + NumberText(low) + " and " + WithUnit(high, unit) + ", found " +
                                      NumberText(value));
}

}  // namespace Platform
