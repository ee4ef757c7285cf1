/*
 * Checks numbers and reports a failure through the context under the field's name, quoting the
 * limits and the value found.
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

void RequireAtLeast(double value, double minimum, std::string_view field, ReadContext& context) {
    // Positive infinity passes the comparison, so isfinite has to refuse it.
    if (!(value >= minimum) || !std::isfinite(value))
        context.FieldError(field, "must be a number of at least " + NumberText(minimum) + ", found " + NumberText(value));
}

void RequireBetween(double value, double low, double high, std::string_view field, ReadContext& context) {
    // Negating the whole test also catches NaN, for which both comparisons are false.
    if (!(value >= low && value <= high))
        context.FieldError(field,
                           "must lie between " + NumberText(low) + " and " + NumberText(high) + ", found " + NumberText(value));
}

}  // namespace Platform
