#include "tools/save/detail/JsonDump.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

using namespace Platform::Nrbf;

namespace {

constexpr std::size_t deepest = 256;
// A string shared by many references is written out each time, and a few
// bytes of stream can declare billions of empty rows or nulls; this keeps a
// small hostile file from producing an endless dump. The game's largest
// save file (1 MiB) dumps to far less.
constexpr std::size_t largestOutput = std::size_t{64} << 20;

template <class T>
std::string Number(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) {
            return "\"NaN\"";
        }
        if (std::isinf(value)) {
            return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        }
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Utf8(char32_t code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
    return text;
}

std::string PrimitiveText(const Primitive& primitive) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, char32_t>) {
                return Quoted(Utf8(value));
            } else if constexpr (std::is_same_v<T, Decimal>) {
                return Quoted(value.text);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                return Number(value.ticks);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return Number(value.raw);
            } else {
                return Number(value);
            }
        },
        primitive.Get());
}

const Object* ObjectOf(const Value& value) {
    if (const auto* text = value.AsString()) {
        return text;
    }
    if (const auto* instance = value.AsClass()) {
        return instance;
    }
    return value.AsArray();
}

// Which classes and arrays the walk from the root meets more than once;
// they get an id at their first appearance.
std::unordered_set<const Object*> SharedObjects(const Value& root) {
    std::unordered_set<const Object*> seen;
    std::unordered_set<const Object*> shared;
    std::vector<const Value*> pending = {&root};
    while (!pending.empty()) {
        const Value* value = pending.back();
        pending.pop_back();
        if (value->AsString() || !ObjectOf(*value)) {
            continue;
        }
        const Object* object = ObjectOf(*value);
        if (!seen.insert(object).second) {
            shared.insert(object);
            continue;
        }
        if (const auto* instance = value->AsClass()) {
            for (std::size_t i = 0; i < instance->MemberCount(); ++i) {
                pending.push_back(&instance->MemberValue(i));
            }
        } else {
            for (const Value& element : value->AsArray()->Elements()) {
                pending.push_back(&element);
            }
        }
    }
    return shared;
}

class Emitter {
public:
    explicit Emitter(std::unordered_set<const Object*> shared) : _shared(std::move(shared)) {}

    void Write(const Value& value, std::size_t depth) {
        if (depth > deepest) {
            throw std::runtime_error("objects nested deeper than " + std::to_string(deepest) + " levels");
        }
        if (value.IsNull()) {
            _out += "null";
        } else if (const auto* primitive = value.AsPrimitive()) {
            _out += PrimitiveText(*primitive);
        } else if (const auto* text = value.AsString()) {
            if (text->Text().size() > largestOutput - _out.size()) {
                throw std::runtime_error("the dump would exceed 64 MiB");
            }
            _out += Quoted(text->Text());
        } else if (!_written.insert(ObjectOf(value)).second) {
            _out += "{\"ref\": " + std::to_string(ObjectOf(value)->Id()) + "}";
        } else if (const auto* instance = value.AsClass()) {
            WriteClass(*instance, depth);
        } else {
            const ArrayObject& array = *value.AsArray();
            std::size_t next = 0;
            WriteDimension(array, 0, next, depth);
        }
    }

    std::string Take() { return std::move(_out); }

private:
    // Every element, however empty, starts a line: checking here bounds the
    // output (and with it the time) even for an array of a billion empty
    // rows that a few bytes of stream declare.
    void NewLine(std::size_t depth) {
        if (_out.size() > largestOutput) {
            throw std::runtime_error("the dump would exceed 64 MiB");
        }
        _out += '\n';
        _out.append(2 * depth, ' ');
    }

    void WriteClass(const ClassObject& instance, std::size_t depth) {
        _out += '{';
        if (_shared.contains(&instance)) {
            NewLine(depth + 1);
            _out += "\"id\": " + std::to_string(instance.Id()) + ",";
        }
        NewLine(depth + 1);
        _out += "\"class\": " + Quoted(instance.Name()) + ",";
        NewLine(depth + 1);
        const auto library = instance.Library();
        _out += "\"library\": " + (library ? Quoted(*library) : std::string("null")) + ",";
        NewLine(depth + 1);
        _out += "\"members\": {";
        for (std::size_t i = 0; i < instance.MemberCount(); ++i) {
            _out += i == 0 ? "" : ",";
            NewLine(depth + 2);
            _out += Quoted(instance.MemberName(i)) + ": ";
            Write(instance.MemberValue(i), depth + 2);
        }
        if (instance.MemberCount() > 0) {
            NewLine(depth + 1);
        }
        _out += '}';
        NewLine(depth);
        _out += '}';
    }

    // Elements are stored with the last dimension varying fastest, so each
    // dimension is one level of JSON arrays.
    void WriteDimension(const ArrayObject& array, std::size_t dimension, std::size_t& next, std::size_t depth) {
        if (depth > deepest) {
            throw std::runtime_error("objects nested deeper than " + std::to_string(deepest) + " levels");
        }
        const bool shared = dimension == 0 && _shared.contains(&array);
        if (shared) {
            _out += "{\"id\": " + std::to_string(array.Id()) + ", \"elements\": ";
        }
        const auto length = static_cast<std::size_t>(array.Lengths()[dimension]);
        const bool last = dimension + 1 == array.Lengths().size();
        // Each element takes at least its own indented line: a dimension that
        // could not fit in what is left is refused before it is walked, which
        // for a few bytes declaring a billion empty rows takes seconds.
        if (length > (largestOutput - std::min(_out.size(), largestOutput)) / (1 + 2 * (depth + 1))) {
            throw std::runtime_error("the dump would exceed 64 MiB");
        }
        _out += '[';
        for (std::size_t i = 0; i < length; ++i) {
            _out += i == 0 ? "" : ",";
            NewLine(depth + 1);
            if (last) {
                Write(array.Elements()[next++], depth + 1);
            } else {
                WriteDimension(array, dimension + 1, next, depth + 1);
            }
        }
        if (length > 0) {
            NewLine(depth);
        }
        _out += ']';
        if (shared) {
            _out += '}';
        }
    }

    std::unordered_set<const Object*> _shared;
    std::unordered_set<const Object*> _written;
    std::string _out;
};

}  // namespace

std::string JsonDump::Dump(const Document& document) {
    Emitter emitter(SharedObjects(document.Root()));
    emitter.Write(document.Root(), 0);
    return emitter.Take() + "\n";
}
