#pragma once

#include <cstddef>
#include <cstdint>

// What the fuzz targets run on each input, shared with the regression test
// that replays the committed inputs in every ordinary test run. Each returns
// normally for any input; a crash, a sanitizer report or an exception other
// than the documented refusals is a finding.
namespace Fuzz {

// The save reader as the game and brezzo-save use it: the stream read, each
// record kind decoded from it, and the dump written.
void SaveFile(const std::uint8_t* data, std::size_t size);

// The content loader and checker: the input is one file of a small content
// folder ('t' first: a template, 'a': an asset, anything else: the scene),
// checked as the game checks its content before the first scene.
void ContentFile(const std::uint8_t* data, std::size_t size);

}  // namespace Fuzz
