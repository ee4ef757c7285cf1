#pragma once

#include <vector>

#include "platform/content/ContentProblem.h"

namespace Platform {

class ContentLibrary;

// Every label's text key must name a text of the English string table,
// which every language falls back on. A content check.
void CheckTextKeys(const ContentLibrary& library, std::vector<ContentProblem>& problems);

// The keys of the English table another language has no text for (the
// English text is shown in their place), one note per key, for the content
// tool to name: a translation that lags behind is no reason to refuse to
// start.
std::vector<ContentProblem> MissingTranslations(const ContentLibrary& library);

}  // namespace Platform
