/*
 * Appends bytes to one growing buffer, from raw integers up to whole records, without checking
 * that the result is a valid stream. The appending methods return the builder, so calls chain in
 * stream order, and the size at any moment is the offset of the next byte.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Builds streams by hand, record by record, in the format's own terms, so a
// test can state the exact bytes it expects or feeds the reader.
class StreamBuilder {
public:
    StreamBuilder& Bytes(std::initializer_list<std::uint8_t> bytes) {
        _bytes.insert(_bytes.end(), bytes);
        return *this;
    }
    StreamBuilder& U8(std::uint8_t value) {
        _bytes.push_back(value);
        return *this;
    }
    // Going through the unsigned type keeps the two's complement pattern: -1 becomes four 0xff
    // bytes.
    StreamBuilder& I32(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
    // Emits the lowest byte first and drops bits above the given size, which must not exceed 8.
    StreamBuilder& Little(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            _bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    // LengthPrefixedString: 7-bit encoded length, then the bytes.
    StreamBuilder& Lps(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            // Seven low bits plus a continuation flag: a length of 200 gives 0xc8, then 0x01.
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Lps(name); }
    StreamBuilder& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Lps(text); }
    StreamBuilder& Reference(std::int32_t id) { return U8(9).I32(id); }
    StreamBuilder& Null() { return U8(10); }
    StreamBuilder& End() { return U8(11); }
    // The ClassInfo structure of a class record.
    StreamBuilder& ClassInfo(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
        // The caller writes the record type before this and any member types and library id after
        // it.
        I32(id).Lps(name).I32(static_cast<std::int32_t>(members.size()));
        for (const std::string_view member : members) {
            Lps(member);
        }
        return *this;
    }

    const std::vector<std::uint8_t>& Get() const { return _bytes; }
    std::size_t Size() const { return _bytes.size(); }

private:
    std::vector<std::uint8_t> _bytes;
};
