#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// One fault of the level data: the file (relative to the content folder),
// where inside it (a JSON pointer such as "/objects/2/components/0/fields/speed",
// or "line 4, column 7" for malformed JSON), and what is wrong.
struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;

    // "scenes/Game.json: /objects/0/name: expected a string, found a number"
    std::string ToString() const;
    bool operator==(const ContentProblem&) const = default;
};

// Raised when content is built at run time (a scene load, a template clone)
// and turns out to be broken: the start-up check exists so that this does
// not happen in a shipped game.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentProblem> problems);
    const std::vector<ContentProblem>& Problems() const { return _problems; }

private:
    std::vector<ContentProblem> _problems;
};

}  // namespace Platform
