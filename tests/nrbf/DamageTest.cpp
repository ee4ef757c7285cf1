/*
 * Feeds the reader streams that are cut short, damaged by hand, oversized in their claims or
 * randomly altered, and checks that it fails with a ReadError at a sensible offset. Whole streams
 * come from Writer through SaveRecord or are spelled out in a StreamBuilder, and ReadFailure turns
 * the expected exception into a value to inspect. The table of cases pins exact offsets, while the
 * truncation and random tests bound them by the stream's length. Offsets count from the first
 * byte; the header that opens most cases takes 17 bytes, one for its type and four 32-bit
 * integers.
 */
#include "tests/nrbf/StreamBuilder.h"

#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Platform::Nrbf;
using testing::HasSubstr;

namespace {

// Goes through Writer rather than StreamBuilder, so the truncation and random tests damage real
// writer output.
std::vector<std::uint8_t> SaveRecord() {
    return Writer::Write(ClassRecord{
        "Nolvo.Cref.CrefSTRINGSaveReference", "Brezzo", {{"Value", std::string("text")}, {"ID", std::string("name")}}});
}

// Reads the stream and returns the error it must raise.
ReadError ReadFailure(const std::vector<std::uint8_t>& bytes, const ReaderLimits& limits = {}) {
    try {
        Reader::Read(bytes, limits);
    } catch (const ReadError& error) {
        return error;
    }
    // ADD_FAILURE records the failure and carries on, since the fatal ASSERT macros cannot be used
    // in a function that returns a value. The blank error lets the caller finish its checks.
    ADD_FAILURE() << "the stream was read without error";
    return ReadError(0, "");
}

// A stream that is whole up to and including one class record's header,
// whose single Object member is what the case appends.
StreamBuilder WithObjectMember() {
    StreamBuilder s;
    // Record type 4 is a system class with member types and no library id. Type code 2 declares
    // the member as Object, so the next bytes appended are read as a whole value record.
    s.Header(1).U8(4).ClassInfo(1, "T", {"m"}).U8(2);
    return s;
}

}  // namespace

// Cut anywhere, a stream fails with an error located inside what is there.
TEST(NrbfDamage, EveryTruncationIsAnErrorWithinTheBytesPresent) {
    const auto whole = SaveRecord();
    // Length 0 is the empty stream. The longest cut loses only the final MessageEnd byte, and that
    // must be an error too.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const ReadError error = ReadFailure(cut);
        // Equality is allowed because the first missing byte would have stood exactly at the cut.
        EXPECT_LE(error.Offset(), length) << "cut at " << length;
        EXPECT_THAT(error.what(), HasSubstr("at byte offset")) << "cut at " << length;
    }
}

struct DamageCase {
    const char* name;
    // Builds the stream and returns the offset at which the damage lies.
    std::function<std::size_t(StreamBuilder&)> build;
    // Looked for inside Reason(), so a case can quote just the part that identifies the damage.
    const char* message;
};

TEST(NrbfDamage, DamagedAndForeignStreamsNameWhatAndWhere) {
    const std::vector<DamageCase> cases = {
        {"empty", [](StreamBuilder&) { return 0; }, "the stream is empty"},
        {"zip archive",
         [](StreamBuilder& s) {
             s.Bytes({'P', 'K', 3, 4, 0, 0});
             return 0;
         },
         "not an MS-NRBF stream"},
        {"json text",
         [](StreamBuilder& s) {
             s.Bytes({'{', '"', 'a', '"', '}'});
             return 0;
         },
         "begins with byte 0x7b"},
        {"other version",
         [](StreamBuilder& s) {
             // A header by hand: type 0, root id 1, header id -1, then major version 2 and minor
             // 0. The major version begins after 1 + 4 + 4 = 9 bytes.
             s.U8(0).I32(1).I32(-1).I32(2).I32(0).End();
             return 9;
         },
         "unsupported format version 2.0"},
        {"unknown record",
         [](StreamBuilder& s) {
             s.Header();
             s.U8(0x63);
             return 17;
         },
         "unknown record type 99"},
        {"remoting call",
         [](StreamBuilder& s) {
             s.Header();
             s.U8(21);
             return 17;
         },
         "MethodCall record cannot stand outside an object"},
        {"missing root",
         [](StreamBuilder& s) {
             s.Header(5).String(1, "x").End();
             // The error points at the root id in the header, just after the type byte, because
             // that is what names an object no record defines.
             return 1;
         },
         "root object 5"},
        {"dangling reference",
         [](StreamBuilder& s) {
             // Assigning replaces the whole builder, header included, so the size taken next is an
             // offset from the start of the stream.
             s = WithObjectMember();
             const std::size_t at = s.Size();
             s.Reference(9).End();
             // References may point forward, so this one can be judged only after later records
             // are read, yet the error must still lead back to it.
             return at;
         },
         "reference to object 9"},
        {"id used twice",
         [](StreamBuilder& s) {
             s.Header().String(1, "a");
             const std::size_t at = s.Size();
             s.String(1, "b").End();
             return at;
         },
         "object id 1 is used twice"},
        {"member count beyond the stream",
         [](StreamBuilder& s) {
             s.Header().U8(4).I32(1).Lps("T").I32(0x7fffffff);
             return 17 + 1 + 4 + 2;
         },
         "claims 2147483647 members"},
        {"negative member count",
         [](StreamBuilder& s) {
             s.Header().U8(4).I32(1).Lps("T").I32(-1);
             return 17 + 1 + 4 + 2;
         },
         "claims -1 members"},
        {"string longer than the stream",
         [](StreamBuilder& s) {
             s.Header().U8(6).I32(1).Bytes({0xff, 0xff, 0xff, 0xff, 0x07});
             // The prefix holds seven bits a byte, lowest first, so these five bytes give
             // 0x7fffffff. The prefix itself is valid, which puts the error after it, at 17 + 1 +
             // 4 + 5 = 27.
             return 27;
         },
         "the stream ends inside a string (2147483647 bytes needed"},
        {"length prefix out of range",
         [](StreamBuilder& s) {
             s.Header().U8(6).I32(1).Bytes({0xff, 0xff, 0xff, 0xff, 0x08});
             // A fifth byte of 8 sets bit 31, more than a signed 32-bit length can hold. Now the
             // prefix is at fault, so the offset is its first byte.
             return 22;
         },
         "out of range"},
        {"undefined library",
         [](StreamBuilder& s) {
             s.Header().U8(3).ClassInfo(1, "T", {}).I32(7);
             return 17 + 1 + 4 + 2 + 4;
         },
         "library id 7"},
        {"library defined twice",
         [](StreamBuilder& s) {
             s.Header().Library(2, "a").Library(2, "b");
             return 17 + 7;
         },
         "library id 2 is defined twice"},
        {"class metadata not defined",
         [](StreamBuilder& s) {
             s.Header().U8(1).I32(1).I32(4);
             return 17;
         },
         "the class of object 4"},
        {"invalid member primitive type",
         [](StreamBuilder& s) {
             s.Header().U8(4).ClassInfo(1, "T", {"m"}).U8(0).U8(18);
             // Record type, object id, class name, member count, member name and type code follow
             // the header, so the primitive code stands at 31.
             return 17 + 1 + 4 + 2 + 4 + 2 + 1;
         },
         "invalid primitive type code 18"},
        {"unknown member type",
         [](StreamBuilder& s) {
             s.Header().U8(4).ClassInfo(1, "T", {"m"}).U8(8);
             return 17 + 1 + 4 + 2 + 4 + 2;
         },
         "unknown type code 8"},
        {"primitive array beyond the stream",
         [](StreamBuilder& s) {
             s.Header().U8(15).I32(1).I32(0x7fffffff).U8(9).Little(0, 8).End();
             return 17;
         },
         "claims 2147483647 elements"},
        {"array product overflow",
         [](StreamBuilder& s) {
             // Each length fits in 32 bits, but their product is 2^48, which would wrap to 0 in
             // 32-bit arithmetic.
             s.Header().U8(7).I32(1).U8(2).I32(3).I32(0x10000).I32(0x10000).I32(0x10000).U8(2).End();
             return 17;
         },
         "more elements than an array can hold"},
        {"negative array length",
         [](StreamBuilder& s) {
             s.Header().U8(16).I32(1).I32(-4).End();
             return 17;
         },
         "negative length -4"},
        {"jagged array of rank 2",
         [](StreamBuilder& s) {
             s.Header().U8(7).I32(1).U8(1).I32(2);
             return 23;
         },
         "invalid rank 2"},
        {"run of nulls longer than the array",
         [](StreamBuilder& s) {
             s.Header().U8(16).I32(1).I32(3).Null();
             const std::size_t at = s.Size();
             s.U8(13).U8(3).End();
             return at;
         },
         "a run of 3 nulls where 2 elements remain"},
        {"run of nulls in a member",
         [](StreamBuilder& s) {
             s = WithObjectMember();
             const std::size_t at = s.Size();
             s.U8(13).U8(1).End();
             return at;
         },
         "a run of nulls outside an array, in member 'm' of object 1 (class 'T')"},
        {"message end inside an object",
         [](StreamBuilder& s) {
             s = WithObjectMember();
             const std::size_t at = s.Size();
             s.End();
             return at;
         },
         "with 1 values still to come"},
        {"second header",
         [](StreamBuilder& s) {
             s = WithObjectMember();
             const std::size_t at = s.Size();
             s.Header();
             return at;
         },
         "a second serialization header"},
        {"invalid char",
         [](StreamBuilder& s) {
             s = WithObjectMember();
             s.U8(8).U8(3);
             const std::size_t at = s.Size();
             // These two bytes are an overlong encoding of U+0000, which UTF-8 forbids even though
             // the bit pattern looks like a two-byte character.
             s.Bytes({0xc0, 0x80}).End();
             return at;
         },
         "a Char value is not valid UTF-8"},
        {"boxed null type",
         [](StreamBuilder& s) {
             s = WithObjectMember();
             s.U8(8);
             const std::size_t at = s.Size();
             s.U8(17).End();
             return at;
         },
         "invalid primitive type code 17"},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        StreamBuilder s;
        const std::size_t offset = damage.build(s);
        const ReadError error = ReadFailure(s.Get());
        EXPECT_EQ(error.Offset(), offset);
        EXPECT_THAT(error.Reason(), HasSubstr(damage.message));
    }
}

// A few bytes that claim a huge structure stay cheap: nesting is capped and
// runs of nulls count against the value budget before anything is allocated.
TEST(NrbfDamage, ClaimedSizesAreBounded) {
    StreamBuilder deep;
    deep.Header();
    // Each array's only element is the next array, so 200 records nest 200 deep. The stream has no
    // end record, so the depth limit must be reached before the bytes run out.
    for (int id = 1; id <= 200; ++id) {
        deep.U8(16).I32(id).I32(1);
    }
    EXPECT_THAT(ReadFailure(deep.Get()).Reason(), HasSubstr("nested deeper than 64 levels"));

    StreamBuilder nulls;
    // A run of nulls needs no bytes per element, so the stream's length cannot disprove this
    // claim; only the value budget stops it.
    nulls.Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End();
    EXPECT_THAT(ReadFailure(nulls.Get()).Reason(), HasSubstr("more than 1048576 values"));

    ReaderLimits small;
    // All four elements are present, so only the lowered limit can reject this stream.
    small.maxValues = 3;
    StreamBuilder four;
    four.Header().U8(15).I32(1).I32(4).U8(2).Bytes({1, 2, 3, 4}).End();
    EXPECT_THAT(ReadFailure(four.Get(), small).Reason(), HasSubstr("more than 3 values"));
}

// Random damage to streams that use most record kinds: every outcome is a
// document or a ReadError, never a crash or another failure.
TEST(NrbfDamage, RandomlyDamagedStreamsNeverFailOtherwise) {
    StreamBuilder graph;
    graph.Header(1).Library(2, "Game");
    graph.U8(5).ClassInfo(1, "Game.Holder", {"count", "item", "items", "numbers", "grid"});
    graph.Bytes({0, 4, 5, 7, 2}).U8(8).Lps("Game.Item").I32(2).U8(8).I32(2);
    graph.I32(7).Reference(4).Reference(5).Reference(6);
    graph.U8(7).I32(7).U8(2).I32(2).I32(2).I32(2).U8(0).U8(6).Little(1, 8).Little(2, 8).Little(3, 8).Little(4, 8);
    graph.U8(5).ClassInfo(4, "Game.Item", {"label", "self"}).Bytes({1, 2}).I32(2).String(8, "x").Reference(1);
    // Three records fill four elements: a boxed Single 1.5, a run of two nulls, and object 9,
    // which borrows the class metadata of object 4 and so has to come after it.
    graph.U8(16).I32(5).I32(4).U8(8).U8(11).Little(0x3fc00000u, 4).U8(13).U8(2).U8(1).I32(9).I32(4).Null().Null();
    graph.U8(15).I32(6).I32(2).U8(3).Bytes({'a', 0xc3, 0xa9});
    graph.End();
    ASSERT_NO_THROW(Reader::Read(graph.Get()));

    std::uint32_t seed = 12345;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat with short periods, so they are dropped before
        // callers take remainders.
        return seed >> 8;
    };
    for (const auto& original : {graph.Get(), SaveRecord()}) {
        for (int round = 0; round < 3000; ++round) {
            auto damaged = original;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                const std::size_t at = random() % damaged.size();
                // The complement always changes the byte, since no byte equals 0xff minus itself;
                // a random value may happen to leave it alone.
                damaged[at] = random() % 3 == 0 ? static_cast<std::uint8_t>(0xff - damaged[at])
                                                : static_cast<std::uint8_t>(random());
            }
            if (random() % 5 == 0) {
                // The remainder is below the size, so this only shortens, possibly to nothing. It
                // follows the byte changes because they need at least one byte to pick from.
                damaged.resize(random() % damaged.size());
            }
            try {
                Reader::Read(damaged);
            } catch (const ReadError& error) {
                EXPECT_LE(error.Offset(), damaged.size());
            }
        }
    }
}
