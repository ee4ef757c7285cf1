/*
 * Turns JSON text into a document or one positioned error. ParseJsonText drives the library's
 * event parser into BoundedBuilder, which passes each event on to the library's document builder,
 * counts open brackets and stops the parse by returning false. A syntax or number error leaves its
 * byte offset and text in the builder; a nesting error leaves just a flag, so the text is scanned
 * again to find the bracket. Either offset then becomes a line and column.
 */
#include "platform/content/detail/JsonText.h"

#include <algorithm>

namespace Platform {

namespace {

using Json = nlohmann::json;

// The library's own document builder, with each failure's position kept
// (its builder throws some errors without one) and a bound on nesting.
class BoundedBuilder {
public:
    // The false turns off exceptions in the inner builder, so failures come back as return values.
    BoundedBuilder(Json& result, std::size_t deepest) : _builder(result, false), _deepest(deepest) {}

    bool null() { return _builder.null(); }
    bool boolean(bool value) { return _builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return _builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return _builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return _builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return _builder.string(value); }
    bool binary(Json::binary_t& value) { return _builder.binary(value); }
    bool start_object(std::size_t elements) { return Enter() && _builder.start_object(elements); }
    bool key(Json::string_t& value) { return _builder.key(value); }
    bool end_object() {
        --_depth;
        return _builder.end_object();
    }
    bool start_array(std::size_t elements) { return Enter() && _builder.start_array(elements); }
    bool end_array() {
        --_depth;
        return _builder.end_array();
    }
    // Kept here and not passed to the inner builder; returning false ends the parse.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        // The parser counts the byte it failed on; a number it cannot hold
        // ("1e999") is read whole first, and placed at its start.
        const bool number = dynamic_cast<const nlohmann::detail::out_of_range*>(&error) != nullptr;
        // For "[1e999]" the position is 6 and the token 5 bytes long, giving offset 1, where the
        // number starts. A syntax error at position 5 gives offset 4, and position 0 stays 0.
        _errorByte = number && position >= token.size() ? position - token.size() : position - (position > 0);
        _errorText = error.what();
        return false;
    }

    bool TooDeep() const { return _tooDeep; }
    std::optional<std::size_t> ErrorByte() const { return _errorByte; }
    const std::string& ErrorText() const { return _errorText; }

private:
    // Runs before the inner builder sees the bracket, so with a bound of 2 the third "[" of "[[["
    // is refused unbuilt. The count is not undone, as the parse ends there.
    bool Enter() {
        if (++_depth <= _deepest) return true;
        _tooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    std::size_t _deepest;
    std::size_t _depth = 0;
    bool _tooDeep = false;
    std::optional<std::size_t> _errorByte;
    std::string _errorText;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
// error ..." without the parts given apart.
std::string WithoutPrefix(const std::string& what) {
    // A message with no "column ", such as a number overflow, loses just its bracketed tag.
    const auto column = what.find("column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Line and column (from 1) of the byte at `offset`.
JsonTextError At(std::string_view text, std::size_t offset, std::string message) {
    const std::size_t end = std::min(offset, text.size());
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    const std::size_t lineStart = end == 0 ? std::string_view::npos : text.rfind('\n', end - 1);
    const std::size_t column = lineStart == std::string_view::npos ? end + 1 : end - lineStart;
    return {line, column, std::move(message)};
}

// Where nesting first goes beyond `deepest`: the opening bracket's offset,
// skipping strings and comments as the parser does.
std::size_t OffsetOfTooDeep(std::string_view text, std::size_t deepest) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Steps over the character after a backslash, so an escaped quote does not end the
            // string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t close = text.find("*/", i + 2);
            // Stops on the closing '/', which the loop's own ++i then passes.
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) return i;
        } else if (c == '}' || c == ']') {
            if (depth > 0) --depth;
        }
    }
    return text.size();
}

}  // namespace

std::variant<nlohmann::json, JsonTextError> ParseJsonText(std::string_view text, std::size_t deepest) {
    Json result;
    BoundedBuilder builder(result, deepest);
    // The two flags refuse text after the document and skip comments.
    const bool parsed = Json::sax_parse(text, &builder, Json::input_format_t::json, true, true);
    if (parsed) return result;
    if (builder.TooDeep())
        return At(text, OffsetOfTooDeep(text, deepest),
                  "objects and lists nested deeper than " + std::to_string(deepest) + " levels");
    return At(text, builder.ErrorByte().value_or(text.size()), "malformed JSON: " + WithoutPrefix(builder.ErrorText()));
}

}  // namespace Platform
