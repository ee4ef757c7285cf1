/*
 * Turns the pieces of a recording into its text lines. Each public function builds one complete
 * JSON object with its newline and returns it, keeping no state between calls. Numbers go through
 * Append and free text through AppendString, while the fixed words are plain literals that need no
 * escaping. The field names and kind words must match those RecordingReader.cpp looks for, so a
 * change to either side needs the other changed, and formatVersion with them.
 */
#include "app/replay/detail/RecordingLines.h"

#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

namespace Brezzo::Replay::RecordingLines {

namespace {
template <class Number>
void Append(std::string& line, Number number) {
    // Room to spare: a 64-bit integer takes at most 20 characters.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), number);
    line.append(text.data(), end);
}

// Strings go through the JSON library: names and paths may hold anything.
void AppendString(std::string& line, const std::string& text) { line += nlohmann::json(text).dump(); }

std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte of 128 or more would be negative and index outside digits.
        // As unsigned, 233 gives 233 >> 4 = 14 and 233 & 15 = 9, so "e9".
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string_view KindName(Platform::InputEvent::Kind kind) {
    using Kind = Platform::InputEvent::Kind;
    switch (kind) {
        case Kind::KeyDown: return "key-down";
        case Kind::KeyUp: return "key-up";
        case Kind::PointerDown: return "pointer-down";
        case Kind::PointerMove: return "pointer-move";
        case Kind::PointerUp: return "pointer-up";
        case Kind::ScreenSize: return "screen";
        case Kind::Stick: return "stick";
    }
    // Reached only by a value outside the cases above; the reader refuses "?" as an unknown kind.
    return "?";
}
}  // namespace

std::string Header(const RecordingHeader& header) {
    std::string line = "{\"recording\":\"brezzo\",\"format\":";
    Append(line, formatVersion);
    line += ",\"version\":";
    AppendString(line, header.version);
    line += ",\"content\":";
    AppendString(line, header.content);
    line += ",\"seed\":";
    Append(line, header.seed);
    line += ",\"seedDraws\":";
    Append(line, header.seedDraws);
    line += ",\"physicsStep\":";
    Append(line, header.physicsStep);
    line += ",\"maximumFrameTime\":";
    Append(line, header.maximumFrameTime);
    line += ",\"screen\":[";
    Append(line, header.screen.x);
    line += ',';
    Append(line, header.screen.y);
    line += "],\"window\":";
    line += header.window ? "true" : "false";
    line += ",\"debugKeys\":";
    line += header.debugKeys ? "true" : "false";
    line += "}\n";
    return line;
}

std::string File(const DataFile& file) {
    std::string line = "{\"kind\":\"file\",\"path\":";
    AppendString(line, file.path);
    line += ",\"hex\":\"" + Hex(file.bytes) + "\"}\n";
    return line;
}

std::string FrameTime(const FrameTimeChange& change) {
    std::string line = "{\"frame\":";
    Append(line, change.frame);
    line += ",\"kind\":\"frame-time\",\"seconds\":";
    Append(line, change.seconds);
    line += "}\n";
    return line;
}

std::string Event(const RecordedEvent& recorded) {
    using Kind = Platform::InputEvent::Kind;
    const Platform::InputEvent& event = recorded.event;
    std::string line = "{\"frame\":";
    Append(line, recorded.frame);
    line += ",\"kind\":\"";
    line += KindName(event.kind);
    line += '"';
    if (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) {
        line += ",\"key\":\"";
        line += KeyName(event.key);
        line += '"';
    } else {
        // A screen size travels in position like a pointer or a stick, but is written under names
        // of its own, which ReadEvent expects.
        line += event.kind == Kind::ScreenSize ? ",\"width\":" : ",\"x\":";
        Append(line, event.position.x);
        line += event.kind == Kind::ScreenSize ? ",\"height\":" : ",\"y\":";
        Append(line, event.position.y);
    }
    line += "}\n";
    return line;
}

std::string End(std::int64_t frames, const EndState& state) {
    // Ordered, so the state keeps the order it was given in. Starting from object() makes an empty
    // state {} rather than null, which the reader would refuse.
    nlohmann::ordered_json reached = nlohmann::ordered_json::object();
    for (const auto& [name, value] : state) reached[name] = value;
    std::string line = "{\"kind\":\"end\",\"frames\":";
    Append(line, frames);
    line += ",\"state\":" + reached.dump() + "}\n";
    return line;
}

}  // namespace Brezzo::Replay::RecordingLines
