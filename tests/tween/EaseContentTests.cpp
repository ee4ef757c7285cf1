/*
 * Checks that an easing written as text in level data reaches an Ease field, and that a misspelt
 * one is reported. ReadEase registers a small record type with that single field, reads JSON into
 * it through the content reader and returns the problems found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

using namespace Platform;

namespace {
struct EasedMove {
    Ease ease = DefaultEase;
};

std::vector<ContentProblem> ReadEase(const char* json, EasedMove& move) {
    RegisterTweenTypes();
    TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo& kind = registry.RegisterRecord<EasedMove>(
        "EasedMove", [](TypeBuilder<EasedMove>& type) { type.Field("ease", &EasedMove::ease); });
    std::vector<ContentProblem> problems;
    ReadContext context(nullptr, "assets/Move.json", problems);
    // Malformed JSON would throw here in the parser, so the returned problems concern only
    // well-formed data.
    kind.ReadFields(nlohmann::json::parse(json), &move, context);
    return problems;
}
}  // namespace

TEST(EaseContent, LevelDataNamesEasingsEitherWay) {
    for (const auto& [json, ease] :
         {std::pair{R"({"ease": "OutBack"})", Ease::OutBack}, std::pair{R"({"ease": "out-back"})", Ease::OutBack},
          std::pair{R"({"ease": "in-out-cubic"})", Ease::InOutCubic},
          std::pair{R"({"ease": "linear"})", Ease::Linear}}) {
        EasedMove move;
        EXPECT_TRUE(ReadEase(json, move).empty()) << json;
        EXPECT_EQ(move.ease, ease) << json;
    }
    EasedMove move;
    const auto problems = ReadEase(R"({"ease": "out-bak"})", move);
    // Asserted rather than expected, because the next line indexes the first problem and must not
    // run on an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("unknown value \"out-bak\" of Ease"), std::string::npos) << problems[0].message;
    // The opposite direction: the registered enum turns a value back into its capitalised
    // spelling, not the hyphenated one.
    EXPECT_EQ(TypeRegistry::Instance().FindEnum(typeid(Ease))->NameOf(static_cast<std::int64_t>(Ease::InOutBack)),
              "InOutBack");
}
