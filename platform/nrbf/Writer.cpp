/*
 * Serializes a class record, or a null root, in one forward pass over a growing byte buffer. The
 * low-level class turns integers, strings, characters and primitives into their wire form; the two
 * public functions decide which records appear and in what order. Nothing is patched afterwards,
 * so counts, types and ids must be settled before the values they describe. Input too large for a
 * signed 32-bit length or count throws std::length_error, and no partial stream is returned.
 */
#include "platform/nrbf/Writer.h"

#include "platform/nrbf/BinaryType.h"
#include "platform/nrbf/detail/RecordType.h"
#include "platform/runtime/LibraryGaps.h"

#include <stdexcept>
#include <string_view>

namespace Platform::Nrbf {

namespace {

class Output {
public:
    void Byte(std::uint8_t value) { _bytes.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    // The value is copied bit for bit into an unsigned integer of its own width and shifted out
    // lowest byte first, so the result doesn't depend on the host's byte order: a 16-bit 0x1234
    // gives 34 12. A type whose size is not 1, 2, 4 or 8 fails to compile at the last bit_cast.
    template <class T>
    void Little(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint64_t bits = 0;
        if constexpr (sizeof(T) == 1) {
            bits = std::bit_cast<std::uint8_t>(value);
        } else if constexpr (sizeof(T) == 2) {
            bits = std::bit_cast<std::uint16_t>(value);
        } else if constexpr (sizeof(T) == 4) {
            bits = std::bit_cast<std::uint32_t>(value);
        } else {
            bits = std::bit_cast<std::uint64_t>(value);
        }
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    void Int32(std::int32_t value) { Little(value); }

    // The prefix counts bytes, not characters, in groups of seven bits, lowest first; a set high
    // bit means another group follows. A length of 300 gives AC 02, and an empty string is a
    // single zero byte.
    void String(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
            throw std::length_error("a string too long for the format");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }

    // Writes the code as UTF-8 with no length prefix, since the lead byte tells how many bytes
    // follow: 0x20AC becomes E2 82 AC.
    void Char(char32_t code) {
        if (code < 0x80) {
            Byte(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            Byte(static_cast<std::uint8_t>(0xc0 | (code >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        } else if (code < 0x10000) {
            Byte(static_cast<std::uint8_t>(0xe0 | (code >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        } else {
            Byte(static_cast<std::uint8_t>(0xf0 | (code >> 18)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3f)));
            Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
            Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        }
    }

    void Primitive(const Nrbf::Primitive& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Types with a special form must be caught before the final branch: a char32_t
                // would compile there too, but come out as four fixed bytes instead of one to
                // four.
                if constexpr (std::is_same_v<T, bool>) {
                    Byte(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, char32_t>) {
                    Char(v);
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    // A decimal travels as length-prefixed text, not as a binary number.
                    String(v.text);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    Little(v.ticks);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    Little(v.raw);
                } else {
                    Little(v);
                }
            },
            value.Get());
    }

    // Moves the buffer out, so this has to be the last call on the object.
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace

std::vector<std::uint8_t> Writer::WriteNull() {
    Output out;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(0);
    out.Int32(-1);
    out.Int32(1);
    out.Int32(0);
    out.Record(RecordType::ObjectNull);
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

std::vector<std::uint8_t> Writer::Write(const ClassRecord& record) {
    constexpr std::int32_t rootId = 1;
    constexpr std::int32_t libraryId = 2;
    // Checked before anything is written, because the count is later narrowed to a signed 32-bit
    // field.
    if (record.members.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("a class with too many members for the format");
    }
    Output out;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(rootId);
    out.Int32(-1);
    out.Int32(1);
    out.Int32(0);

    // Object ids are handed out in the order the formatter meets things:
    // the root, its library, then each string member.
    std::int32_t nextId = rootId + 1;
    // Without a library, id 2 stays free and goes to the first non-null string; with one, strings
    // start at 3.
    if (record.libraryName) {
        out.Record(RecordType::BinaryLibrary);
        out.Int32(libraryId);
        out.String(*record.libraryName);
        nextId = libraryId + 1;
    }

    // The record type tells a reader whether a library id follows the member types, so this choice
    // must agree with the condition that writes that id below.
    out.Record(record.libraryName ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    out.Int32(rootId);
    out.String(record.className);
    out.Int32(static_cast<std::int32_t>(record.members.size()));
    for (const ClassRecord::Member& member : record.members) {
        out.String(member.name);
    }
    // Type information takes two passes: first one kind byte per member, then a type code for
    // primitives only. Members int, string, bool give three kind bytes followed by two codes.
    for (const ClassRecord::Member& member : record.members) {
        const bool primitive = std::holds_alternative<Nrbf::Primitive>(member.value);
        out.Byte(static_cast<std::uint8_t>(primitive ? BinaryType::Primitive : BinaryType::String));
    }
    for (const ClassRecord::Member& member : record.members) {
        if (const auto* primitive = std::get_if<Nrbf::Primitive>(&member.value)) {
            out.Byte(static_cast<std::uint8_t>(primitive->Type()));
        }
    }
    if (record.libraryName) {
        out.Int32(libraryId);
    }

    // Values follow member order. Primitives carry no record byte, so a reader can only decode
    // them through the types written above.
    for (const ClassRecord::Member& member : record.members) {
        if (const auto* primitive = std::get_if<Nrbf::Primitive>(&member.value)) {
            out.Primitive(*primitive);
        } else if (const auto& text = std::get<ClassRecord::String>(member.value)) {
            out.Record(RecordType::BinaryObjectString);
            out.Int32(nextId++);
            out.String(*text);
        } else {
            // A null string is still declared as a string above, but uses up no object id.
            out.Record(RecordType::ObjectNull);
        }
    }
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

}  // namespace Platform::Nrbf
