/*
 * Turns problems into text: ToString joins file, path and message, and ContentError strings these
 * together for what() while keeping the list itself.
 */
#include "platform/content/ContentProblem.h"

namespace Platform {

std::string ContentProblem::ToString() const {
    std::string text = file.empty() ? std::string("content") : file;
    if (!path.empty()) text += ": " + path;
    return text + ": " + message;
}

namespace {
std::string Describe(const std::vector<ContentProblem>& problems) {
    std::string text = "broken content";
    for (const auto& problem : problems) text += "\n  " + problem.ToString();
    return text;
}
}  // namespace

// The base is initialised before the member, so Describe reads the list before it is moved from.
ContentError::ContentError(std::vector<ContentProblem> problems)
    : std::runtime_error(Describe(problems)), _problems(std::move(problems)) {}

}  // namespace Platform
