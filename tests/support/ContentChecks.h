#pragma once

#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"

namespace TestSupport {

// The problems one line each, for a failure message.
std::string Describe(const std::vector<Platform::ContentProblem>& problems);

// A content folder holding one template ("templates/Area.json") and an empty
// build order, checked as the game's start-up and `brezzo-content check`
// check it. The kinds it uses must be registered first.
std::vector<Platform::ContentProblem> CheckOneTemplate(const std::string& templateJson);

}  // namespace TestSupport
