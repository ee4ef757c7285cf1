#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ReadContext.h"

namespace Platform {

// Checks that kinds run from their Validate hooks, so every layer words a
// missing reference or a bad number the same way.

// A number as content messages quote it ("1.5", "nan").
std::string NumberText(double value);
// Reports `field` unless `value` is a finite number of at least `minimum`.
// `unit` ("seconds"), when given, follows the numbers it qualifies.
void RequireAtLeast(double value, double minimum, std::string_view field, ReadContext& context,
                    std::string_view unit = {});
// Reports `field` unless `value` lies within [low, high].
void RequireBetween(double value, double low, double high, std::string_view field, ReadContext& context,
                    std::string_view unit = {});

// Reports `field` unless the reference (a handle, template reference or
// pointer) is set.
template <class Reference>
void RequireSet(const Reference& reference, std::string_view field, ReadContext& context) {
    if (!reference) context.FieldError(field, "must be set");
}

// Reports every unset entry of a list of references, by its index.
template <class Reference>
void RequireEntries(const std::vector<Reference>& references, std::string_view field, ReadContext& context,
                    std::string_view message = "must be set") {
    ReadContext::Step step(context, field);
    for (std::size_t i = 0; i < references.size(); ++i)
        if (!references[i]) {
            ReadContext::Step entry(context, i);
            context.Error(std::string(message));
        }
}

}  // namespace Platform
