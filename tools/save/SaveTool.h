#pragma once

#include <iosfwd>

// brezzo-save: looks into and edits the game's save files. Returns the
// process exit code: 0 on success, 1 when a file cannot be read or written,
// 2 for a wrong command line.
class SaveTool {
public:
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};
