/*
 * Checks that the variable kinds can be created by name and filled from JSON, as content files do
 * it, and that an event can be raised by method name. Read does the common work: it registers the
 * kinds, looks one up, makes an asset and reads the fields into it. What goes wrong while reading
 * lands in the caller's list of problems.
 */
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefSTRING.h"
#include "framework/cref/CrefTypes.h"
#include "framework/cref/CrefULONG.h"

#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace Nolvo::Cref;

namespace {

// Makes an asset of the registered kind and reads its fields as a content
// file would give them.
std::unique_ptr<Platform::Asset> Read(const std::string& kind, const nlohmann::json& fields,
                                      std::vector<Platform::ContentProblem>& problems) {
    // Must come before the lookup. It runs on each call, so registering again has to be harmless.
    RegisterCrefTypes();
    const Platform::TypeInfo* info = Platform::TypeRegistry::Instance().Find(kind);
    EXPECT_NE(info, nullptr) << kind;
    auto asset = info->makeAsset();
    Platform::ReadContext context(nullptr, "assets/Cref/test.json", problems);
    info->ReadFields(fields, info->self(*asset), context);
    return asset;
}

}  // namespace

TEST(CrefTypes, ContentSetsTheIdAndTheDefault) {
    std::vector<Platform::ContentProblem> problems;
    auto money = Read("CrefULONG", {{"Id", "money"}, {"_defValue", 18446744073709551615ull}}, problems);
    // JSON null is a valid default for a text and reads as no value at all.
    auto name = Read("CrefSTRING", {{"Id", "playerName"}, {"_defValue", nullptr}}, problems);
    auto title = Read("CrefSTRING", {{"Id", "title"}, {"_defValue", "Tornado"}}, problems);
    // The list is shared by the three reads above, so one check covers them all.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(dynamic_cast<CrefULONG&>(*money).Id, "money");
    EXPECT_EQ(dynamic_cast<CrefULONG&>(*money).DefaultValue(), 18446744073709551615ull);
    EXPECT_EQ(dynamic_cast<CrefSTRING&>(*name).DefaultValue(), std::nullopt);
    EXPECT_EQ(dynamic_cast<CrefSTRING&>(*title).DefaultValue(), "Tornado");

    // The list was empty until now, so the single entry comes from this read, which gives a number
    // where the default is a text.
    Read("CrefSTRING", {{"_defValue", 3}}, problems);
    EXPECT_EQ(problems.size(), 1u);
}

TEST(CrefTypes, EventsCanBeRaisedFromInspectorEvents) {
    std::vector<Platform::ContentProblem> problems;
    auto asset = Read("CrefEvent", {{"Id", "win"}}, problems);
    auto& event = dynamic_cast<CrefEvent&>(*asset);
    struct Counter {
        int count = 0;
        void Count() { ++count; }
    } counter;
    event.AddEvent({counter, &Counter::Count});
    const Platform::TypeInfo* info = Platform::TypeRegistry::Instance().Find("CrefEvent");
    // Calls through the registered methods with an empty argument list. Both names raise the same
    // event, so the counter ends at 2.
    info->FindMethod("InvokeEvent")->call(event, {});
    info->FindMethod("OnValueChange")->call(event, {});
    EXPECT_EQ(counter.count, 2);
}
