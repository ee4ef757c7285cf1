/*
 * Turns a recording file back into a Recording, checking both each line and the order of the
 * lines. ReadRecording feeds the file line by line to a Parser, which holds the recording built so
 * far and the last frame seen. The helpers fetch a named field, check its type and range, and
 * throw a LineFault when it does not fit. ReadRecording catches that, adds the file and line
 * number and throws a RecordingError, so the first fault ends the reading and no partly checked
 * recording is returned.
 */
#include "app/replay/detail/RecordingReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay/detail/RecordingLines.h"

namespace Brezzo::Replay {

namespace {
using Json = nlohmann::ordered_json;
using Kind = Platform::InputEvent::Kind;

// 2 << 20 is 2097152 bytes. Hex takes two characters a byte, so a data file of a little under 1
// MiB still fits on its line.
constexpr std::size_t maximumLineBytes = 2u << 20;

// A fault of the line being read; the reader adds the file and the line.
struct LineFault {
    std::string fault;
};

// The reference points into `line`, so it must not outlive it.
const Json& Field(const Json& line, const char* name) {
    const auto found = line.find(name);
    if (found == line.end()) throw LineFault{std::string("\"") + name + "\" is missing"};
    return *found;
}

// The JSON library holds a parsed integer without a minus sign as unsigned and a negative one as
// signed, so each is compared in its own type. 9223372036854775808 would turn negative if cast to
// int64 first; compared unsigned, it is found above high and refused. `low` must be 0 or less,
// because `number` stays 0 for an unsigned value.
std::int64_t WholeNumber(const Json& line, const char* name, std::int64_t low, std::int64_t high) {
    const Json& value = Field(line, name);
    if (!value.is_number_integer()) throw LineFault{std::string("\"") + name + "\" is not a whole number"};
    const bool unsignedValue = value.is_number_unsigned();
    const auto number = unsignedValue ? 0 : value.get<std::int64_t>();
    if ((unsignedValue && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) || number < low ||
        number > high)
        throw LineFault{std::string("\"") + name + "\" is " + value.dump() + ", outside " + std::to_string(low) + ".." +
                        std::to_string(high)};
    return unsignedValue ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : number;
}

// For values that may use all 64 bits, such as the seed, which the signed result of WholeNumber
// could not hold. Both -1 and 5.0 are refused: the one is signed, the other a floating-point
// number.
std::uint64_t Unsigned(const Json& line, const char* name) {
    const Json& value = Field(line, name);
    if (!value.is_number_unsigned()) throw LineFault{std::string("\"") + name + "\" is not a whole number 0 or more"};
    return value.get<std::uint64_t>();
}

// Whole numbers pass too, since the writer puts 540.0f down as 540. The range is checked as a
// double, before the value is narrowed to float.
float NumberValue(const Json& value, const std::string& name, double low, double high) {
    if (!value.is_number()) throw LineFault{"\"" + name + "\" is not a number"};
    const double number = value.get<double>();
    // Both comparisons are false for a NaN, so they could not refuse one without the isfinite
    // test.
    if (!std::isfinite(number) || number < low || number > high)
        throw LineFault{"\"" + name + "\" is " + value.dump() + ", outside " + Json(low).dump() + ".." +
                        Json(high).dump()};
    return static_cast<float>(number);
}

float Number(const Json& line, const char* name, double low, double high) {
    return NumberValue(Field(line, name), name, low, high);
}

std::string Text(const Json& line, const char* name) {
    const Json& value = Field(line, name);
    if (!value.is_string()) throw LineFault{std::string("\"") + name + "\" is not a string"};
    return value.get<std::string>();
}

RecordingHeader ReadHeader(const Json& line) {
    // The lookup must come after contains: on a const object, operator[] requires the key to
    // exist.
    if (!line.contains("recording") || line["recording"] != "brezzo")
        throw LineFault{"the first line is not the header of a Brezzo recording"};
    const std::int64_t format = WholeNumber(line, "format", 0, std::numeric_limits<std::int32_t>::max());
    // Checked before the remaining fields, so a recording of another format is reported as that
    // and not as one with a missing or odd field.
    if (format != RecordingLines::formatVersion)
        throw LineFault{"the recording has format " + std::to_string(format) + "; this game reads format " +
                        std::to_string(RecordingLines::formatVersion)};
    RecordingHeader header;
    header.version = Text(line, "version");
    header.content = Text(line, "content");
    header.seed = Unsigned(line, "seed");
    header.seedDraws = static_cast<std::uint64_t>(WholeNumber(line, "seedDraws", 0, 1000000));
    header.physicsStep = Number(line, "physicsStep", 0.0001, 1.0);
    header.maximumFrameTime = Number(line, "maximumFrameTime", 0.0001, 10.0);
    const Json& screen = Field(line, "screen");
    if (!screen.is_array() || screen.size() != 2) throw LineFault{"\"screen\" is not [width, height]"};
    // The range keeps the conversion to int within bounds; a fraction would be dropped.
    header.screen = {static_cast<int>(NumberValue(screen[0], "screen width", 1, 16384)),
                     static_cast<int>(NumberValue(screen[1], "screen height", 1, 16384))};
    const Json& window = Field(line, "window");
    if (!window.is_boolean()) throw LineFault{"\"window\" is not true or false"};
    header.window = window.get<bool>();
    // Optional: a recording made before the option replays as a player's run.
    if (line.contains("debugKeys")) {
        const Json& debugKeys = line["debugKeys"];
        if (!debugKeys.is_boolean()) throw LineFault{"\"debugKeys\" is not true or false"};
        header.debugKeys = debugKeys.get<bool>();
    }
    return header;
}

// A path inside the replay's data folder: relative, and never climbing out.
std::string DataPath(const Json& line) {
    const std::string path = Text(line, "path");
    const std::filesystem::path parsed(path);
    // On Windows "C:x" counts as relative yet names a drive, hence the root name test. A backslash
    // separates folders there but is an ordinary character elsewhere, so it is refused everywhere.
    bool inside = !path.empty() && parsed.is_relative() && !parsed.has_root_name() &&
                  path.find('\\') == std::string::npos && path.find('\0') == std::string::npos;
    // Dot parts are refused even where the path would end up inside: "a/../b" fails like "../b".
    for (const std::filesystem::path& part : parsed)
        if (part == ".." || part == ".") inside = false;
    if (!inside) throw LineFault{"\"path\" " + Json(path).dump() + " is not a path inside the data folder"};
    return path;
}

// The reverse of Hex in RecordingLines.cpp, taking lower-case digits only, as that writes them.
// "e9" gives 14 * 16 + 9 = 233. An empty string gives an empty file.
std::string FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) throw LineFault{"\"hex\" has an odd number of digits"};
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw LineFault{std::string("\"hex\" holds '") + c + "', not a hex digit"};
    };
    std::string bytes(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
    return bytes;
}

// The reverse of KindName in RecordingLines.cpp: a new kind needs its word in both. No value means
// the line is not an input event, which leaves Parser::Line to decide between a frame time and a
// fault.
std::optional<Kind> EventKind(const std::string& name) {
    if (name == "key-down") return Kind::KeyDown;
    if (name == "key-up") return Kind::KeyUp;
    if (name == "pointer-down") return Kind::PointerDown;
    if (name == "pointer-move") return Kind::PointerMove;
    if (name == "pointer-up") return Kind::PointerUp;
    if (name == "screen") return Kind::ScreenSize;
    if (name == "stick") return Kind::Stick;
    return std::nullopt;
}

Platform::InputEvent ReadEvent(Kind kind, const Json& line) {
    Platform::InputEvent event{kind};
    if (kind == Kind::KeyDown || kind == Kind::KeyUp) {
        const std::string name = Text(line, "key");
        const std::optional<Platform::Key> key = KeyNamed(name);
        // Key::None is refused even if KeyNamed knows a name for it, so a key event always carries
        // a real key.
        if (!key || *key == Platform::Key::None) throw LineFault{"no key is named " + Json(name).dump()};
        event.key = *key;
    } else if (kind == Kind::ScreenSize) {
        event.position = {Number(line, "width", 1, 16384), Number(line, "height", 1, 16384)};
    } else if (kind == Kind::Stick) {
        // A stick is held to -1..1 on each axis, while a pointer may lie well outside the screen.
        event.position = {Number(line, "x", -1, 1), Number(line, "y", -1, 1)};
    } else {
        event.position = {Number(line, "x", -1e6, 1e6), Number(line, "y", -1e6, 1e6)};
    }
    return event;
}

// Keeps the order of the file, because Json is the ordered variant.
EndState ReadState(const Json& line) {
    const Json& state = Field(line, "state");
    if (!state.is_object()) throw LineFault{"\"state\" is not an object of names and values"};
    EndState end;
    for (const auto& [name, value] : state.items()) {
        if (!value.is_string()) throw LineFault{"the end state's \"" + name + "\" is not a string"};
        end.emplace_back(name, value.get<std::string>());
    }
    return end;
}

// Reads the recording line by line, in the order the recorder wrote it.
class Parser {
public:
    // Takes one line without its newline. The caller must raise _lines first, since the value 1 is
    // what marks the header.
    void Line(const std::string& text) {
        // With exceptions turned off, text that does not parse comes back as a discarded value,
        // which the next test turns into a LineFault.
        const Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object())
            throw LineFault{text.empty() ? "the line is empty" : "the line is not a JSON object (cut off or edited?)"};
        if (_lines == 1) {
            _recording.header = ReadHeader(line);
            return;
        }
        // `frames` gets its value only from the end line, so it doubles as the sign that the end
        // has been read.
        if (_recording.frames) throw LineFault{"there is more after the end line"};
        const std::string kind = Text(line, "kind");
        if (kind == "file") {
            if (_sawFrame) throw LineFault{"a data file comes after the first frame"};
            _recording.dataFiles.push_back({DataPath(line), FromHex(Text(line, "hex"))});
            return;
        }
        if (kind == "end") {
            const std::int64_t frames = WholeNumber(line, "frames", 0, std::numeric_limits<std::int64_t>::max());
            // Frames count from 0, so a recording whose last line is for frame 9 must have played
            // at least 10.
            if (_sawFrame && frames <= _lastFrame)
                throw LineFault{"the recording ends after " + std::to_string(frames) + " frames, yet holds frame " +
                                std::to_string(_lastFrame)};
            if (frames > 0 && _recording.frameTimes.empty())
                throw LineFault{"the recording plays " + std::to_string(frames) + " frames but gives no frame time"};
            _recording.end = ReadState(line);
            _recording.frames = frames;
            return;
        }
        const std::optional<Kind> eventKind = EventKind(kind);
        if (!eventKind && kind != "frame-time") throw LineFault{"unknown kind " + Json(kind).dump()};
        // The highest frame number is one below the int64 maximum, so that a frame count above it
        // can still be written in the end line.
        const std::int64_t frame = WholeNumber(line, "frame", 0, std::numeric_limits<std::int64_t>::max() - 1);
        // An equal frame is allowed, as one frame may hold a frame time and several events.
        // ReplayInput walks the lists forward only and relies on this order.
        if (_sawFrame && frame < _lastFrame)
            throw LineFault{"frame " + std::to_string(frame) + " comes after frame " + std::to_string(_lastFrame) +
                            ": the lines are out of frame order"};
        // Without a time for frame 0, the frames before the first change would have none of their
        // own.
        if (_recording.frameTimes.empty() && (kind != "frame-time" || frame != 0))
            throw LineFault{"the first frame line must give the frame time of frame 0"};
        _sawFrame = true;
        _lastFrame = frame;
        if (eventKind)
            _recording.events.push_back({frame, ReadEvent(*eventKind, line)});
        else
            _recording.frameTimes.push_back({frame, Number(line, "seconds", 0.0, 10.0)});
    }

    std::int64_t _lines = 0;
    Recording _recording;

private:
    bool _sawFrame = false;
    std::int64_t _lastFrame = 0;
};
}  // namespace

RecordingError::RecordingError(const std::filesystem::path& file, std::int64_t line, const std::string& fault)
    : std::runtime_error(file.string() + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + fault),
      _line(line) {}

Recording ReadRecording(const std::filesystem::path& file) {
    std::error_code error;
    // Asked through the error code, so a missing file becomes a RecordingError too, not a
    // filesystem exception.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) throw RecordingError(file, 0, "cannot be read (" + error.message() + ")");
    if (size > maximumRecordingBytes)
        throw RecordingError(file, 0,
                             "is " + std::to_string(size >> 20) + " MiB, larger than any recording (at most " +
                                 std::to_string(maximumRecordingBytes >> 20) + " MiB); it is not one this game wrote");
    // Binary, so the bytes reach the parser without any newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError(file, 0, "cannot be opened");
    Parser parser;
    std::string text;
    try {
        while (std::getline(in, text)) {
            // Raised before any check, so the number in a fault is that of the line at hand,
            // counted from 1.
            ++parser._lines;
            if (text.size() > maximumLineBytes) throw LineFault{"the line is longer than any a recording holds"};
            parser.Line(text);
        }
    } catch (const LineFault& fault) {
        throw RecordingError(file, parser._lines, fault.fault);
    }
    if (parser._lines == 0) throw RecordingError(file, 0, "is empty, not a recording");
    // A member is not moved by a plain return; the move spares a copy of all the data files and
    // events.
    return std::move(parser._recording);
}

}  // namespace Brezzo::Replay
