/*
 * Checks the text that ToString gives for the variable kinds, compared exactly, down to capital
 * letters, signs and exponent digits. Plain values go through TextOf, which sets them on a fresh
 * variable. Events and transforms are handled directly, because their text comes from an Id or
 * from the name of the object referred to.
 */
#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefDOUBLE.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefFLOAT.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLONG.h"
#include "framework/cref/CrefSTRING.h"
#include "framework/cref/CrefTransform.h"
#include "framework/cref/CrefULONG.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Nolvo::Cref;

namespace {

template <class Kind>
std::string TextOf(typename Kind::ValueType value) {
    Kind variable;
    variable.SetValue(std::move(value));
    return variable.ToString();
}

}  // namespace

TEST(CrefTextForm, IntegersAndFlags) {
    // 2147483648 does not fit an int, so the smallest value is written as a subtraction.
    EXPECT_EQ(TextOf<CrefINT>(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(TextOf<CrefINT>(41), "41");
    EXPECT_EQ(TextOf<CrefLONG>(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(TextOf<CrefULONG>(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(TextOf<CrefBOOL>(true), "True");
    EXPECT_EQ(TextOf<CrefBOOL>(false), "False");
    EXPECT_EQ(TextOf<CrefSTRING>("h\xc3\xa9"), "h\xc3\xa9");
    EXPECT_EQ(TextOf<CrefSTRING>(std::nullopt), "");
}

// The general format: shortest round-trip digits, and exponent notation
// from the type's round-trip precision up or below 1E-04.
TEST(CrefTextForm, FloatingPointInTheGeneralFormat) {
    // Floats switch to an exponent at 1E+09, while 100000000 stays plain. 123456789 is stored as
    // 123456792, whose shortest round-trip digits are 12345679, filled up with a zero to
    // 123456790.
    const std::vector<std::pair<float, std::string>> singles = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {-60.0f, "-60"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {100000000.0f, "100000000"},
        {1e9f, "1E+09"},
        {123456789.0f, "123456790"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : singles) {
        EXPECT_EQ(TextOf<CrefFLOAT>(value), text) << text;
    }
    // Doubles switch later, at 1E+17. 0.1 + 0.2 needs 17 digits to read back as the same value,
    // which is not that of 0.3.
    const std::vector<std::pair<double, std::string>> doubles = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {-1.25e-7, "-1.25E-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(TextOf<CrefDOUBLE>(value), text) << text;
    }
}

TEST(CrefTextForm, EventsAndTransforms) {
    CrefEvent event;
    EXPECT_EQ(event.ToString(), "Event: ");
    event.Id = "BZ_showWinPanel";
    EXPECT_EQ(event.ToString(), "Event: BZ_showWinPanel");

    Platform::Runtime runtime;
    Platform::SceneObject& object = runtime.CreateObject("Bridge");
    CrefTransform reference;
    // With no transform set there is no name to show, so the text is empty.
    EXPECT_EQ(reference.ToString(), "");
    reference.SetValue(&object.GetTransform());
    EXPECT_EQ(reference.ToString(), "Bridge");
    // The variable is not cleared by hand after this, so ToString itself has to notice that its
    // object is gone.
    runtime.DestroyImmediate(object);
    EXPECT_EQ(reference.ToString(), "");
}
