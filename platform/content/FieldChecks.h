#pragma once

#include <string>
#include <string_view>

namespace Platform {

class ReadContext;

// Range checks that kinds run from their Validate hooks, so every layer
// words a bad number the same way.

// A number as content messages quote it ("1.5", "nan").
std::string NumberText(double value);
// Reports `field` unless `value` is a finite number of at least `minimum`.
void RequireAtLeast(ReadContext& context, std::string_view field, double value, double minimum);
// Reports `field` unless `value` lies within [low, high].
void RequireBetween(ReadContext& context, std::string_view field, double value, double low, double high);

}  // namespace Platform
