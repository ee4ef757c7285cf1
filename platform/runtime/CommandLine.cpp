#include "platform/runtime/CommandLine.h"

#include <cstdlib>
#include <sstream>

namespace Platform::CommandLine {

namespace Detail {
std::string Shown(std::string_view text) { return text.empty() ? "an empty value" : "'" + std::string(text) + "'"; }
}  // namespace Detail

namespace {
// A stream drops trailing zeros: a limit of 0.5 reads "0.5", where std::to_string would give
// "0.500000".
std::string Text(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

CLI::Validator Number(double least, double most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            // strtod also reads "nan", "inf" and hexadecimal, which are
            // refused as no plain decimal numbers.
            const bool decimal = !text.empty() && text.find_first_not_of("+-.0123456789eE") == std::string::npos;
            char* end = nullptr;
            const double value = decimal ? std::strtod(text.c_str(), &end) : 0.0;
            // "1-2" passes the character test but strtod stops at the minus, and "1e999" overflows
            // to infinity; both are refused here.
            if (!decimal || end != text.c_str() + text.size() || !std::isfinite(value))
                return Detail::Shown(text) + " is not a number";
            if (value < least || value > most)
                return Detail::Shown(text) + " must be from " + Text(least) + " to " + Text(most);
            return {};
        },
        "NUMBER");
}

CLI::Validator NonEmpty() {
    return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; }, "");
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& mismatch) {
        // CLI11 says "--seed: 1 required UINT:0 OR MORE missing"; said in
        // words, with what the option takes as the help shows it.
        const std::string what = mismatch.what();
        const CLI::Option* option = app.get_option_no_throw(what.substr(0, what.find(':')));
        if (!option || option->get_expected_min() < 1) return app.exit(mismatch, out, err) == 0 ? 0 : WrongCommandLine;
        const int count = option->get_expected_min();
        const std::string takes =
            option->get_option_text().empty() ? option->get_type_name() : option->get_option_text();
        err << option->get_name() << " needs " << (count > 1 ? std::to_string(count) + " values" : "a value")
            << (takes.empty() ? "" : " (" + takes + ")") << "\nRun with --help for more information.\n";
        return WrongCommandLine;
    } catch (const CLI::ParseError& error) {
        // --help and --version come through here too, with exit code 0.
        return app.exit(error, out, err) == 0 ? 0 : WrongCommandLine;
    }
    return std::nullopt;
}

}  // namespace Platform::CommandLine
