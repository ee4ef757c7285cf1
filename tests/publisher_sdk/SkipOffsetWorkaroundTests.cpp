/*
 * Calls SetOffset with and without the network's class on the Java bridge. Without it, the missing
 * class ends up as one plain log line and nothing is thrown. With it, the registered static
 * methods record what they are given, so that the calls, their order and their values can be
 * compared.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "publisher_sdk/SkipOffsetWorkaround.h"

namespace {

using namespace SdkTesting;
using Platform::Services::JavaBridge;
using Platform::Services::JavaClassDefinition;
using Platform::Services::JavaInstance;
using Platform::Services::JavaValue;

class SkipOffsetWorkaroundTest : public SdkTest {};

TEST_F(SkipOffsetWorkaroundTest, OnTheDesktopTheMissingClassIsLoggedAndStartUpGoesOn) {
    Quillon::SkipOffsetWorkaround::SetOffset();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].type, Platform::LogType::Log);
    EXPECT_EQ(log.lines[0].text,
              "[VIMSY] java.lang.ClassNotFoundException: Java class not found: com.example.network.Sdk");
}

TEST_F(SkipOffsetWorkaroundTest, WhereTheNetworkExistsBothOffsetsAreSetToFiveSeconds) {
    std::vector<std::pair<std::string, int>> calls;
    // The returned handler outlives this call, so it holds its own copy of `method`, while `calls`
    // is shared by reference.
    const auto record = [&calls](std::string method) {
        return [&calls, method](std::span<const JavaValue> arguments) {
            // The offset arrives as a java.lang.Integer object and not as a plain number: the 5 is
            // its first constructor argument.
            const auto& integer = std::get<std::shared_ptr<const JavaInstance>>(arguments[0]);
            EXPECT_EQ(integer->className, "java.lang.Integer");
            calls.emplace_back(method, std::get<std::int32_t>(integer->constructorArguments.at(0)));
            return JavaValue();
        };
    };
    JavaClassDefinition sdk;
    sdk.staticMethods["setHtmlInterstitialSkipOffset"] = record("html");
    sdk.staticMethods["setVideoInterstitialSkipOffset"] = record("video");
    JavaBridge::Instance().RegisterClass("com.example.network.Sdk", std::move(sdk));
    JavaBridge::Instance().RegisterClass("java.lang.Integer", {});

    Quillon::SkipOffsetWorkaround::SetOffset();
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"html", 5}, {"video", 5}}));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[FIX] Setting TestNetwork skip offset set to 5s"});
}

}  // namespace
