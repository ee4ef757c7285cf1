#include "tests/nrbf/StreamBuilder.h"

#include "platform/nrbf/Reader.h"

#include <gtest/gtest.h>

using namespace Platform::Nrbf;

namespace {

std::int32_t Int(const Value& value) { return *value.AsPrimitive()->As<std::int32_t>(); }

}  // namespace

// A graph as the formatter lays it out: the root's class member as a
// reference to an object written after the root, strings shared by
// reference, a second object of the same class reusing its metadata, and
// arrays of every single-dimension kind.
TEST(NrbfReader, ReadsAnObjectGraphWithReferencesResolved) {
    StreamBuilder s;
    s.Header(1).Library(2, "Game");
    // Root: Game.Holder { int count; string name; Game.Item first; Game.Item second; object[] items; int[] numbers;
    // string[] names }
    s.U8(5).ClassInfo(1, "Game.Holder", {"count", "name", "first", "second", "items", "numbers", "names"});
    s.Bytes({0, 1, 4, 4, 5, 7, 6}).U8(8).Lps("Game.Item").I32(2).Lps("Game.Item").I32(2).U8(8).I32(2);
    s.I32(7).String(3, "holder").Reference(4).Reference(5).Reference(6).Reference(7).Reference(8);
    // The first item, with its own metadata; the second reuses it.
    s.U8(5).ClassInfo(4, "Game.Item", {"id", "label"}).Bytes({0, 1}).U8(16).I32(2);
    s.Little(1234567890123ull, 8).Reference(3);
    s.U8(1).I32(5).I32(4).Little(7, 8).Null();
    // object[]: a boxed double, a run of three nulls, the first item again.
    s.U8(16).I32(6).I32(5).U8(8).U8(6).Little(0x3ff8000000000000ull, 8).U8(13).U8(3).Reference(4);
    s.U8(15).I32(7).I32(3).U8(8).I32(-1).I32(0).I32(1);
    s.U8(17).I32(8).I32(2).String(9, "a").Reference(9);
    s.End();

    const Document document = Reader::Read(s.Get());
    const ClassObject* root = document.Root().AsClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Game.Holder");
    EXPECT_EQ(root->Library(), "Game");
    ASSERT_EQ(root->MemberCount(), 7u);
    EXPECT_EQ(root->MemberName(1), "name");
    EXPECT_EQ(Int(*root->Find("count")), 7);
    EXPECT_EQ(root->Find("name")->AsString()->Text(), "holder");

    const ClassObject* first = root->Find("first")->AsClass();
    const ClassObject* second = root->Find("second")->AsClass();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first->Find("id")->AsPrimitive()->As<std::uint64_t>(), 1234567890123ull);
    EXPECT_EQ(first->Find("label")->AsString(), root->Find("name")->AsString());
    EXPECT_EQ(second->Name(), "Game.Item");
    EXPECT_EQ(second->Library(), "Game");
    EXPECT_EQ(second->Id(), 5);
    EXPECT_TRUE(second->Find("label")->IsNull());

    const ArrayObject* items = root->Find("items")->AsArray();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Elements().size(), 5u);
    EXPECT_EQ(*items->Elements()[0].AsPrimitive()->As<double>(), 1.5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(items->Elements()[i].IsNull());
    }
    EXPECT_EQ(items->Elements()[4].AsClass(), first);

    const ArrayObject* numbers = root->Find("numbers")->AsArray();
    ASSERT_EQ(numbers->Elements().size(), 3u);
    EXPECT_EQ(Int(numbers->Elements()[0]), -1);
    EXPECT_EQ(Int(numbers->Elements()[2]), 1);

    const ArrayObject* names = root->Find("names")->AsArray();
    EXPECT_EQ(names->Elements()[0].AsString()->Text(), "a");
    EXPECT_EQ(names->Elements()[1].AsString(), names->Elements()[0].AsString());
}

// Records that carry no member types, boxed primitives, library records
// between values, nested objects written inline, and a cycle back to the root.
TEST(NrbfReader, ReadsUntypedMembersInlineObjectsAndCycles) {
    StreamBuilder s;
    s.Header(1);
    s.U8(2).ClassInfo(1, "System.Pair", {"key", "value", "self", "inner"});
    s.U8(8).U8(11).Little(0x3fc00000u, 4);    // boxed Single 1.5
    s.U8(8).U8(3).Bytes({0xe2, 0x82, 0xac});  // boxed Char U+20AC
    s.Reference(1);
    s.Library(3, "Other");
    s.U8(3).ClassInfo(4, "Other.Inner", {"flag"}).I32(3).U8(8).U8(1).U8(1);
    s.End();
    s.Bytes({0xde, 0xad});

    const Document document = Reader::Read(s.Get());
    const ClassObject* root = document.Root().AsClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Library(), std::nullopt);
    EXPECT_EQ(root->MemberType(0), nullptr);
    EXPECT_EQ(*root->Find("key")->AsPrimitive()->As<float>(), 1.5f);
    EXPECT_EQ(*root->Find("value")->AsPrimitive()->As<char32_t>(), U'\u20ac');
    EXPECT_EQ(root->Find("self")->AsClass(), root);
    const ClassObject* inner = root->Find("inner")->AsClass();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Library(), "Other");
    EXPECT_EQ(*inner->Find("flag")->AsPrimitive()->As<bool>(), true);
    EXPECT_EQ(document.EndOffset(), s.Size() - 2);
}

TEST(NrbfReader, ReadsMultiDimensionalAndJaggedArrays) {
    StreamBuilder s;
    s.Header(1);
    // A jagged array holding, by a forward reference, a short[2,3] with lower
    // bounds written after it, an inline int[] and a null.
    s.U8(7).I32(1).U8(1).I32(1).I32(3).U8(7).U8(8);
    s.Reference(2).U8(15).I32(3).I32(1).U8(8).I32(9).Null();
    s.U8(7).I32(2).U8(5).I32(2).I32(2).I32(3).I32(1).I32(-1).U8(0).U8(7);
    for (int i = 0; i < 6; ++i) {
        s.Little(static_cast<std::uint16_t>(i - 3), 2);
    }
    s.End();

    const Document document = Reader::Read(s.Get());
    const ArrayObject* jagged = document.Root().AsArray();
    ASSERT_NE(jagged, nullptr);
    EXPECT_EQ(jagged->Shape(), ArrayShape::Jagged);
    ASSERT_EQ(jagged->Elements().size(), 3u);
    EXPECT_EQ(Int(jagged->Elements()[1].AsArray()->Elements()[0]), 9);
    EXPECT_TRUE(jagged->Elements()[2].IsNull());
    const ArrayObject* grid = jagged->Elements()[0].AsArray();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Lengths(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(grid->LowerBounds(), (std::vector<std::int32_t>{1, -1}));
    ASSERT_EQ(grid->Elements().size(), 6u);
    EXPECT_EQ(*grid->Elements()[5].AsPrimitive()->As<std::int16_t>(), 2);
}

TEST(NrbfReader, ANullRootIsNull) {
    StreamBuilder s;
    s.Header(0).Null().End();
    EXPECT_TRUE(Reader::Read(s.Get()).Root().IsNull());
}
