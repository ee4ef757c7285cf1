#pragma once

#include <ostream>

namespace Platform {

// brezzo-content: `check [DIR]` loads a content folder as the game would and
// reports every problem (exit 1) or none (exit 0); `describe [KIND...]`
// lists the registered kinds, their fields with attributes and their
// methods (--json for tools); `schema FILE_KIND` prints a JSON Schema of
// scene, template, asset or build files. The caller registers the kinds first.
int RunContentTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace Platform
