/*
 * Checks the writer in two ways: against byte strings laid out by hand, which fix the exact record
 * order and object ids, and by passing its output to Reader and comparing the values that come
 * back. The byte comparisons catch a mistake that writer and reader might share, which a round
 * trip alone would hide. Round trips cover the wide range of primitives and strings, with bit
 * comparisons where ordinary equality is too weak.
 */
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

using namespace Platform::Nrbf;
using namespace std::string_literals;

namespace {

// Takes a std::string rather than a C string because the expected streams are full of zero bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

ClassRecord IntRecord(std::int32_t value, std::string id) {
    return ClassRecord{
        "Nolvo.Cref.CrefINTSaveReference", "Brezzo", {{"Value", Primitive(value)}, {"ID", std::move(id)}}};
}

// Uses EXPECT_NE because the fatal ASSERT macros do not compile in a function that returns a
// value. Callers keep the document in a local for as long as they use the reference.
const ClassObject& RootClass(const Document& document) {
    const ClassObject* root = document.Root().AsClass();
    EXPECT_NE(root, nullptr);
    return *root;
}

}  // namespace

// Laid out field by field from the record definitions of the format: what
// the binary formatter writes for a class with an Int32 "Value" and the
// inherited public string "ID".
TEST(NrbfWriter, WritesAnIntRecordExactlyAsTheFormatterDoes) {
    // The s suffix applies to the joined literal and keeps its embedded zeros. Lengths and text
    // are separate pieces because a hex escape takes in every hex digit after it: joined to its
    // length, the B of Brezzo would become part of the escape.
    const std::string expected =
        // SerializationHeader: RootId 1, HeaderId -1, version 1.0
        "\x00"
        "\x01\x00\x00\x00"
        "\xff\xff\xff\xff"
        "\x01\x00\x00\x00"
        "\x00\x00\x00\x00"s
        // BinaryLibrary: LibraryId 2, LibraryName
        "\x0c"
        "\x02\x00\x00\x00"
        "\x06"
        "Brezzo"
        // ClassWithMembersAndTypes: ObjectId 1, Name, MemberCount 2, MemberNames
        "\x05"
        "\x01\x00\x00\x00"
        "\x1f"
        "Nolvo.Cref.CrefINTSaveReference"
        "\x02\x00\x00\x00"
        "\x05"
        "Value"
        "\x02"
        "ID"
        // BinaryTypeEnums: Primitive, String; AdditionalInfos: Int32; LibraryId 2
        "\x00\x01"
        "\x08"
        "\x02\x00\x00\x00"
        // Value: -2 raw; ID: BinaryObjectString with ObjectId 3
        "\xfe\xff\xff\xff"
        "\x06"
        "\x03\x00\x00\x00"
        "\x05"
        "coins"
        // MessageEnd
        "\x0b"s;
    EXPECT_EQ(Writer::Write(IntRecord(-2, "coins")), Bytes(expected));
}

TEST(NrbfWriter, WritesAClassWithoutMembersAndASystemClass) {
    // With a member count of zero there are no names, type codes or values, so the library id
    // follows the count directly and MessageEnd comes next.
    const std::string empty =
        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00"s
        "\x0c\x02\x00\x00\x00\x03"
        "Lib"
        "\x05\x01\x00\x00\x00\x0e"
        "SaveLoadSystem"
        "\x00\x00\x00\x00"
        "\x02\x00\x00\x00"
        "\x0b"s;
    EXPECT_EQ(Writer::Write(ClassRecord{"SaveLoadSystem", "Lib", {}}), Bytes(empty));

    // No library record, so the first string takes id 2; a null string is
    // an ObjectNull record.
    const std::string system =
        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00"s
        "\x04\x01\x00\x00\x00\x03"
        "S.T"
        "\x02\x00\x00\x00\x01"
        "a"
        "\x01"
        "b"
        "\x01\x01"
        "\x06\x02\x00\x00\x00\x01"
        "x"
        "\x0a"
        "\x0b"s;
    // The two nullopts differ in meaning. As the library it selects record type 4, which has no
    // library id at its end; as a value it is a null that still has the type code String.
    EXPECT_EQ(Writer::Write(ClassRecord{"S.T", std::nullopt, {{"a", "x"s}, {"b", std::nullopt}}}), Bytes(system));
}

TEST(NrbfWriter, LongStringsTakeAMultiByteLengthPrefix) {
    const std::string text(200, 'z');
    const auto bytes = Writer::Write(IntRecord(0, text));
    // 200 = 0x48 | (1 << 7): the low seven bits first, with the high bit set.
    const std::string prefix = "\x06\x03\x00\x00\x00\xc8\x01"s;
    const std::string written(bytes.begin(), bytes.end());
    // Including the MessageEnd byte in the search shows that the text stops after exactly 200
    // characters.
    EXPECT_NE(written.find(prefix + text + "\x0b"), std::string::npos);
}

// Every primitive the format knows goes through the writer and back, at the
// extremes of its range.
TEST(NrbfWriter, PrimitivesRoundTripAtTheirExtremes) {
    // The C++ type of each entry selects the primitive type, hence the explicit integer types. The
    // four characters need one, two, three and four bytes in UTF-8, and the Decimal is the
    // negative of 2^96 - 1, the largest magnitude that type holds.
    const std::vector<Primitive> cases = {
        true,
        false,
        std::uint8_t{255},
        std::int8_t{-128},
        std::int16_t{-32768},
        std::uint16_t{65535},
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        std::numeric_limits<std::int64_t>::min(),
        std::int64_t{-1},
        std::numeric_limits<std::uint32_t>::max(),
        std::numeric_limits<std::uint64_t>::max(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::denorm_min(),
        -0.0f,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(),
        U'A',
        U'\u00e9',
        U'\u20ac',
        U'\U0001F32A',
        Decimal{"-79228162514264337593543950335"},
        TimeSpan{std::numeric_limits<std::int64_t>::min()},
        DateTime{0x8000000000000001ull},
    };
    for (const Primitive& value : cases) {
        SCOPED_TRACE(std::string(PrimitiveTypeName(value.Type())));
        const auto document = Reader::Read(Writer::Write(ClassRecord{"T", "L", {{"v", value}}}));
        const Primitive* read = RootClass(document).MemberValue(0).AsPrimitive();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, value);
        // Under floating-point equality -0.0f equals 0.0f, so a lost sign would show only in the
        // bits.
        if (const float* f = value.As<float>()) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*read->As<float>()), std::bit_cast<std::uint32_t>(*f));
        }
    }
}

TEST(NrbfWriter, NaNKeepsItsBits) {
    // A quiet NaN with its lowest payload bit set, so replacing it with the default NaN would be
    // noticed. NaN is unequal even to itself, so the checks compare bits.
    const float nan = std::bit_cast<float>(0x7fc00001u);
    const double doubleNan = -std::numeric_limits<double>::quiet_NaN();
    const auto document =
        Reader::Read(Writer::Write(ClassRecord{"T", "L", {{"f", Primitive(nan)}, {"d", Primitive(doubleNan)}}}));
    const ClassObject& root = RootClass(document);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*root.MemberValue(0).AsPrimitive()->As<float>()), 0x7fc00001u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*root.MemberValue(1).AsPrimitive()->As<double>()),
              std::bit_cast<std::uint64_t>(doubleNan));
}

TEST(NrbfWriter, StringsRoundTrip) {
    // The empty string and the null string must stay distinct. The 70000 characters need a
    // three-byte length prefix, as two bytes reach only 16383, and the last case would be cut at
    // its zero byte without the s suffix.
    const std::vector<ClassRecord::String> cases = {
        ""s,
        std::nullopt,
        "Gr\xc3\xbc\xc3\x9f"
        "e \xf0\x9f\x8c\xaa"s,
        std::string(70000, 'a'),
        "with\0nul"s,
    };
    for (const ClassRecord::String& text : cases) {
        const auto document = Reader::Read(Writer::Write(ClassRecord{"T", "L", {{"s", text}, {"t", "other"s}}}));
        const ClassObject& root = RootClass(document);
        if (text) {
            ASSERT_NE(root.MemberValue(0).AsString(), nullptr);
            EXPECT_EQ(root.MemberValue(0).AsString()->Text(), *text);
        } else {
            EXPECT_TRUE(root.MemberValue(0).IsNull());
        }
        // The second member reads correctly only if the reader consumed exactly the bytes of the
        // first.
        EXPECT_EQ(root.MemberValue(1).AsString()->Text(), "other");
    }
}
