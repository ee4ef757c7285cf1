/*
 * Decodes an MS-NRBF byte stream into a Document in a single forward pass. A cursor does the
 * bounds-checked reads, and the stream reader turns records into objects, keeping an explicit
 * stack of those whose values are still to come. An object enters the document as soon as its
 * record is read, and its values are appended afterwards. References may point forward, so they
 * are noted and filled in at MessageEnd. Whatever breaks the format or a limit ends the read with
 * a ReadError carrying a byte offset.
 */
#include "platform/nrbf/Reader.h"

#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/detail/RecordType.h"
#include "platform/runtime/LibraryGaps.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace Platform::Nrbf {

namespace {

// Names from the stream end up in messages; keep a damaged one short.
std::string Quote(std::string_view text) {
    // Counted in bytes: a name of 100 bytes shows its first 80 and then three dots.
    constexpr std::size_t longest = 80;
    std::string quoted = "'";
    quoted += text.substr(0, longest);
    if (text.size() > longest) {
        quoted += "...";
    }
    quoted += "'";
    return quoted;
}

// Always two digits, high half first: 77 becomes 0x4d.
std::string Hex(std::uint8_t byte) {
    constexpr char digits[] = "0123456789abcdef";
    return std::string{"0x"} + digits[byte >> 4] + digits[byte & 0xf];
}

// An empty name from RecordTypeName is taken to mean an unknown code, so the message falls back to
// the number.
std::string RecordDescription(std::uint8_t code) {
    const std::string_view name = RecordTypeName(code);
    if (name.empty()) {
        return "unknown record type " + std::to_string(code);
    }
    return "a " + std::string(name) + " record";
}

// The fewest bytes a raw value of the type takes on the wire.
std::size_t MinimumSize(PrimitiveType type) {
    // The default covers the one-byte types and those of varying length: a Char takes at least its
    // lead byte and a Decimal at least its length byte. MakeArray divides the bytes left by this
    // result, so it must never be zero.
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

// The read position over the input bytes. It moves only after Need has confirmed the bytes are
// there, so it never passes the end and the subtraction in Remaining cannot wrap.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Offset() const { return _position; }
    std::size_t Remaining() const { return _bytes.size() - _position; }

    // Throws without moving the position, so the offset reported is where the missing bytes should
    // have begun. An Int32 with 3 bytes left reports 4 needed and 3 left.
    void Need(std::size_t count, std::string_view what) const {
        if (Remaining() < count) {
            throw ReadError(_position, "the stream ends inside " + std::string(what) + " (" + std::to_string(count) +
                                           " bytes needed, " + std::to_string(Remaining()) + " left)");
        }
    }

    std::uint8_t Byte(std::string_view what) {
        Need(1, what);
        return _bytes[_position++];
    }

    // Assembles the value byte by byte, lowest first, so the result does not depend on the byte
    // order of the host: 0x34 0x12 reads as 0x1234. T must be 1, 2, 4 or 8 bytes wide.
    template <class T>
    T Little(std::string_view what) {
        static_assert(std::is_trivially_copyable_v<T>);
        Need(sizeof(T), what);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= std::uint64_t{_bytes[_position + i]} << (8 * i);
        }
        _position += sizeof(T);
        // bit_cast needs a source of exactly the size of T, hence the narrowing to the matching
        // unsigned type first. It keeps the bit pattern, so negative integers and floating-point
        // values come through unchanged.
        if constexpr (sizeof(T) == 1) {
            return std::bit_cast<T>(static_cast<std::uint8_t>(bits));
        } else if constexpr (sizeof(T) == 2) {
            return std::bit_cast<T>(static_cast<std::uint16_t>(bits));
        } else if constexpr (sizeof(T) == 4) {
            return std::bit_cast<T>(static_cast<std::uint32_t>(bits));
        } else {
            return std::bit_cast<T>(bits);
        }
    }

    std::int32_t Int32(std::string_view what) { return Little<std::int32_t>(what); }

    // A LengthPrefixedString: a 7-bit encoded byte count, then UTF-8 bytes.
    std::string String(std::string_view what) {
        const std::size_t start = _position;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t part = Byte(what);
            // Four bytes supply 28 bits, so the fifth may add only 3 more, for a largest length of
            // 0x7fffffff. The test also refuses a set continuation bit there, which is what ends
            // this loop after five bytes at the latest.
            if (i == 4 && part > 0x07) {
                throw ReadError(start, "the length of " + std::string(what) + " is out of range");
            }
            // The low 7 bits of each byte are payload, least significant group first: 0xac 0x02
            // gives 44 + (2 << 7) = 300.
            length |= std::uint32_t{part & 0x7fu} << (7 * i);
            if ((part & 0x80) == 0) {
                break;
            }
        }
        // Checked before the string is built, so a damaged length can neither read past the input
        // nor cause a huge allocation.
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _position), length);
        _position += length;
        return text;
    }

    // One character in UTF-8, as the format writes a Char.
    char32_t Char(std::string_view what) {
        const std::size_t start = _position;
        const std::uint8_t lead = Byte(what);
        int extra = 0;
        char32_t code = 0;
        // The lead byte tells how many continuation bytes follow and holds the top bits of the
        // character. A continuation byte in lead position (0x80 to 0xbf) and anything from 0xf8 up
        // match no pattern and are refused.
        if (lead < 0x80) {
            return lead;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            throw ReadError(start, std::string(what) + " is not valid UTF-8 (lead byte " + Hex(lead) + ")");
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t next = Byte(what);
            if ((next & 0xc0) != 0x80) {
                throw ReadError(start, std::string(what) + " is not valid UTF-8");
            }
            // Each continuation byte adds 6 bits: 0xc3 0xa9 gives (3 << 6) | 0x29 = 0xe9.
            code = (code << 6) | (next & 0x3f);
        }
        // Indexed by the number of extra bytes: the smallest character that needs that many. A
        // lower result is an overlong form, such as 0xc0 0x80 for 0. Surrogates and values above
        // 0x10ffff are refused as well.
        constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            throw ReadError(start, std::string(what) + " is not valid UTF-8");
        }
        return code;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

// The C++ type returned picks the variant alternative and with it the value's type, so each case
// must read exactly the type it names. Any nonzero byte is a true Boolean. Null and String have no
// value bytes and end in the throw below.
Primitive ReadPrimitive(Cursor& in, PrimitiveType type) {
    constexpr std::string_view what = "a primitive value";
    switch (type) {
        case PrimitiveType::Boolean: return in.Byte(what) != 0;
        case PrimitiveType::Byte: return in.Little<std::uint8_t>(what);
        case PrimitiveType::Char: return in.Char("a Char value");
        case PrimitiveType::Decimal: return Decimal{in.String("a Decimal value")};
        case PrimitiveType::Double: return in.Little<double>(what);
        case PrimitiveType::Int16: return in.Little<std::int16_t>(what);
        case PrimitiveType::Int32: return in.Little<std::int32_t>(what);
        case PrimitiveType::Int64: return in.Little<std::int64_t>(what);
        case PrimitiveType::SByte: return in.Little<std::int8_t>(what);
        case PrimitiveType::Single: return in.Little<float>(what);
        case PrimitiveType::TimeSpan: return TimeSpan{in.Little<std::int64_t>(what)};
        case PrimitiveType::DateTime: return DateTime{in.Little<std::uint64_t>(what)};
        case PrimitiveType::UInt16: return in.Little<std::uint16_t>(what);
        case PrimitiveType::UInt32: return in.Little<std::uint32_t>(what);
        case PrimitiveType::UInt64: return in.Little<std::uint64_t>(what);
        case PrimitiveType::Null:
        case PrimitiveType::String: break;
    }
    throw ReadError(in.Offset(), "primitive type " + std::string(PrimitiveTypeName(type)) + " carries no value");
}

// The offset is taken before the byte is consumed, so the error points at the bad code itself.
// What comes back is always a type that ReadPrimitive can read.
PrimitiveType ReadPrimitiveType(Cursor& in, std::string_view what) {
    const std::size_t at = in.Offset();
    const std::uint8_t code = in.Byte(what);
    const auto type = ValuePrimitiveTypeFromCode(code);
    if (!type) {
        throw ReadError(at, std::string(what) + " has the invalid primitive type code " + std::to_string(code));
    }
    return *type;
}

// Finds the concrete kind at run time, since the document looks objects up as plain Object. The
// last cast is to a reference, so an object of a further kind would raise std::bad_cast instead of
// passing unnoticed.
Value ValueOf(const Object& object) {
    if (const auto* text = dynamic_cast<const StringObject*>(&object)) {
        return *text;
    }
    if (const auto* instance = dynamic_cast<const ClassObject*>(&object)) {
        return *instance;
    }
    return dynamic_cast<const ArrayObject&>(object);
}

// Holds the state of one read. Nesting lives in _stack rather than in recursive calls, so a deeply
// nested stream uses heap memory up to maxDepth frames and not the call stack. Run may be called
// only once, because Finish moves the document out.
class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) : _in(bytes), _limits(limits) {}

    // While an object is open, the next bytes belong to its next slot; only with an empty stack is
    // a top-level record expected. An object with two members gets two ReadSlot calls, then its
    // frame is popped and its parent goes on. When a slot opens a nested object, that object's
    // frame is on top and is finished first.
    Document Run() {
        const std::int32_t rootId = ReadHeader();
        while (true) {
            if (!_stack.empty()) {
                if (_stack.back().slots->size() == _stack.back().expected) {
                    _stack.pop_back();
                } else {
                    ReadSlot();
                }
                continue;
            }
            const std::size_t at = _in.Offset();
            const std::uint8_t code = _in.Byte("a record type");
            const auto type = static_cast<RecordType>(code);
            if (IsObjectRecord(type)) {
                // The returned value has no slot to go to and is dropped; the object stays
                // reachable through the document by its id.
                ReadObjectRecord(type, at);
                continue;
            }
            switch (type) {
                case RecordType::MessageEnd: return Finish(rootId);
                case RecordType::BinaryLibrary: ReadLibrary(at); break;
                case RecordType::ObjectNull: break;
                case RecordType::SerializedStreamHeader: throw ReadError(at, "a second serialization header");
                default: throw ReadError(at, RecordDescription(code) + " cannot stand outside an object");
            }
        }
    }

private:
    // An object whose member values or elements are still being read.
    struct Frame {
        // Points into an object the document owns through a unique_ptr, so it stays valid while
        // the document gains more objects.
        std::vector<Value>* slots;
        // Number of slots when complete. Push keeps frames with zero out of the stack.
        std::size_t expected;
        // A class with member types: one per slot.
        const std::vector<TypeInfo>* memberTypes;
        // An array: the type of every slot.
        const TypeInfo* elementType;
        // Used by Describe to name the object in error messages.
        const Object* owner;

        // Null means that no type was declared, as for a class record without member types;
        // ReadSlotValue then expects a full record. The index must be below `expected`, since
        // memberTypes has one entry per member.
        const TypeInfo* TypeAt(std::size_t index) const {
            if (elementType) {
                return elementType;
            }
            return memberTypes && !memberTypes->empty() ? &(*memberTypes)[index] : nullptr;
        }
    };

    // A MemberReference, filled in once the whole stream has been read.
    struct Fixup {
        // The slot is kept as a vector and an index, not as a pointer to the value, because the
        // vector may still grow and move its elements.
        std::vector<Value>* slots;
        std::size_t index;
        std::int32_t id;
        // Where the MemberReference record began, for the error if its target never appears.
        std::size_t offset;
    };

    // Reads 17 bytes: the record code and four Int32 values. The second Int32 is read only to step
    // past it, and the version pair begins at offset 9. Returns the root id, which can be resolved
    // only at the end because no object has been read yet.
    std::int32_t ReadHeader() {
        if (_in.Remaining() == 0) {
            throw ReadError(0, "the stream is empty");
        }
        const std::uint8_t code = _in.Byte("the serialization header");
        if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw ReadError(
                0, "not an MS-NRBF stream: it begins with byte " + Hex(code) + " instead of a serialization header");
        }
        const std::int32_t rootId = _in.Int32("the serialization header");
        _in.Int32("the serialization header");
        const std::size_t versionAt = _in.Offset();
        const std::int32_t major = _in.Int32("the serialization header");
        const std::int32_t minor = _in.Int32("the serialization header");
        if (major != 1 || minor != 0) {
            throw ReadError(versionAt, "unsupported format version " + std::to_string(major) + "." +
                                           std::to_string(minor) + " (only 1.0 is defined)");
        }
        return rootId;
    }

    // Runs at MessageEnd with the stack empty, when every object the stream holds is in the
    // document. That is why a reference to a later object, or a cycle between two objects,
    // resolves here just like one to an earlier object.
    Document Finish(std::int32_t rootId) {
        for (const Fixup& fixup : _fixups) {
            const Object* target = _document.Find(fixup.id);
            if (!target) {
                throw ReadError(fixup.offset, "a reference to object " + std::to_string(fixup.id) +
                                                  ", which the stream does not hold");
            }
            (*fixup.slots)[fixup.index] = ValueOf(*target);
        }
        // A root id of 0 names no object, and the root keeps its default value.
        if (rootId != 0) {
            const Object* root = _document.Find(rootId);
            if (!root) {
                // Offset 1 is where the root id stands in the header, right after the one-byte
                // record code.
                throw ReadError(
                    1, "the header names root object " + std::to_string(rootId) + ", which the stream does not hold");
            }
            _document.SetRoot(ValueOf(*root));
        }
        _document.SetEndOffset(_in.Offset());
        // The explicit move is needed because _document is a member, which a return statement
        // would otherwise try to copy.
        return std::move(_document);
    }

    // _valueCount never exceeds maxValues, so the subtraction cannot wrap, whereas adding first
    // could overflow. With a limit of 10 and 8 values counted, a run of 3 is refused since only 2
    // remain.
    void Count(std::size_t values, std::size_t at) {
        if (values > _limits.maxValues - _valueCount) {
            throw ReadError(at, "the stream holds more than " + std::to_string(_limits.maxValues) + " values");
        }
        _valueCount += values;
    }

    // Keeps the name under its id for class records that follow. A repeated id is an error even
    // when the name is the same.
    void ReadLibrary(std::size_t at) {
        const std::int32_t id = _in.Int32("a BinaryLibrary record");
        auto name = std::make_shared<const std::string>(_in.String("a library name"));
        if (!_libraries.emplace(id, std::move(name)).second) {
            throw ReadError(at, "library id " + std::to_string(id) + " is defined twice");
        }
    }

    // The lookup happens while the class record is read, so the library has to come earlier in the
    // stream; unlike object references, it is not deferred. Layouts of the same library share one
    // string.
    std::shared_ptr<const std::string> Library(std::int32_t id, std::size_t at) const {
        const auto found = _libraries.find(id);
        if (found == _libraries.end()) {
            throw ReadError(at, "a class of library id " + std::to_string(id) +
                                    ", which no BinaryLibrary record defined before it");
        }
        return found->second;
    }

    // Has to run before Document::Add, which leaves unique ids to its caller. Zero is reserved
    // because the header uses it for no root; negative ids are accepted.
    void CheckNewId(std::int32_t id, std::size_t at) const {
        if (id == 0) {
            throw ReadError(at, "an object with id 0");
        }
        if (_document.Find(id)) {
            throw ReadError(at, "object id " + std::to_string(id) + " is used twice");
        }
    }

    // The ClassInfo part of a class record: object id, name, member names.
    std::int32_t ReadClassInfo(ClassLayout& layout) {
        const std::int32_t id = _in.Int32("a class record");
        layout.name = _in.String("a class name");
        const std::size_t countAt = _in.Offset();
        const std::int32_t count = _in.Int32("a member count");
        // Every member name takes at least its length byte.
        if (count < 0 || static_cast<std::size_t>(count) > _in.Remaining()) {
            throw ReadError(countAt, "class " + Quote(layout.name) + " claims " + std::to_string(count) +
                                         " members, more than the stream can hold");
        }
        // The count was checked against the bytes left, so this reservation is bounded by the size
        // of the input.
        layout.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            layout.memberNames.push_back(_in.String("a member name"));
        }
        return id;
    }

    // The stream holds all type codes first and then the extra information of those types that
    // have some, in the same order, hence two passes. Members of type Int32, String and Int32 are
    // the bytes 0 1 0 followed by 8 8. Need comes before the resize so that a truncated record
    // fails without allocating.
    void ReadMemberTypes(ClassLayout& layout) {
        const std::size_t count = layout.memberNames.size();
        _in.Need(count, "the member types of class " + Quote(layout.name));
        layout.memberTypes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = _in.Offset();
            const std::uint8_t code = _in.Byte("a member type");
            if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                throw ReadError(at, "member " + Quote(layout.memberNames[i]) + " of class " + Quote(layout.name) +
                                        " has the unknown type code " + std::to_string(code));
            }
            layout.memberTypes[i].type = static_cast<BinaryType>(code);
        }
        for (TypeInfo& type : layout.memberTypes) {
            ReadAdditionalInfo(type);
        }
    }

    // Fills the fields of TypeInfo that its type calls for. The other types have no further bytes
    // here, and reading one by mistake would shift everything that follows.
    void ReadAdditionalInfo(TypeInfo& type) {
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: type.primitive = ReadPrimitiveType(_in, "a member type"); break;
            case BinaryType::SystemClass: type.className = _in.String("a member's class name"); break;
            case BinaryType::Class:
                type.className = _in.String("a member's class name");
                type.libraryId = _in.Int32("a member's library id");
                break;
            default: break;
        }
    }

    // An object without slots is already complete and needs no frame, so it does not count as a
    // level of depth. With maxDepth 2, a third open object is refused, while an empty one at that
    // point still passes.
    void Push(Frame frame, std::size_t at) {
        if (frame.expected == 0) {
            return;
        }
        if (_stack.size() >= _limits.maxDepth) {
            throw ReadError(at, "objects nested deeper than " + std::to_string(_limits.maxDepth) + " levels");
        }
        _stack.push_back(frame);
    }

    // Shared by the full class records and ClassWithId. The object is registered before its
    // members are read, so its id is taken from here on and nested objects cannot reuse it.
    Value MakeClass(std::int32_t id, std::shared_ptr<const ClassLayout> layout, std::size_t at) {
        CheckNewId(id, at);
        const std::size_t count = layout->memberNames.size();
        // Every member value, raw or a record, takes at least one byte.
        if (count > _in.Remaining()) {
            throw ReadError(at, "object " + std::to_string(id) + " of class " + Quote(layout->name) + " needs " +
                                    std::to_string(count) + " member values, more than the stream can hold");
        }
        // Stored under the id of this object, so a later ClassWithId may name any class object,
        // including one made from a ClassWithId itself. The shared pointer is copied here because
        // the next line moves it away.
        _layouts.emplace(id, layout);
        auto& object = _document.Add(std::make_unique<ClassObject>(id, std::move(layout)));
        object.MutableValues().reserve(count);
        Push(Frame{&object.MutableValues(), count, &object.Layout().memberTypes, nullptr, &object}, at);
        return object;
    }

    Value MakeArray(std::int32_t id, ArrayShape shape, std::vector<std::int32_t> lengths,
                    std::vector<std::int32_t> lowerBounds, TypeInfo elementType, std::size_t at) {
        CheckNewId(id, at);
        // Multiplies the dimensions, testing by division before each step so the product stays
        // within the Int32 range. For 65536 by 65536, the second step compares 65536 with
        // 2147483647 / 65536 = 32767 and throws. A length of 0 skips the test and makes the total
        // 0.
        std::size_t total = 1;
        for (const std::int32_t length : lengths) {
            if (length < 0) {
                throw ReadError(at,
                                "array " + std::to_string(id) + " has the negative length " + std::to_string(length));
            }
            if (length != 0 && total > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) /
                                           static_cast<std::size_t>(length)) {
                throw ReadError(at, "array " + std::to_string(id) + " claims more elements than an array can hold");
            }
            total *= static_cast<std::size_t>(length);
        }
        // Raw primitives each take a known least number of bytes, so the claim can be checked up
        // front: with 12 bytes left, an Int32 array may have at most 3 elements. Other element
        // types can be covered by a short run of nulls and get no such check.
        const bool raw = elementType.type == BinaryType::Primitive;
        if (raw && total > _in.Remaining() / MinimumSize(*elementType.primitive)) {
            throw ReadError(at, "array " + std::to_string(id) + " claims " + std::to_string(total) +
                                    " elements, more than the stream can hold");
        }
        auto& object = _document.Add(std::make_unique<ArrayObject>(id, shape, std::move(lengths),
                                                                   std::move(lowerBounds), std::move(elementType)));
        // Runs of nulls make the element count independent of the bytes left,
        // so reserve no more than the bytes could fill one by one.
        object.MutableElements().reserve(std::min(total, _in.Remaining()));
        // The element type is taken from the stored object, since the local one has been moved
        // from and a frame must point at something that outlives this call.
        Push(Frame{&object.MutableElements(), total, nullptr, &object.ElementType(), &object}, at);
        return object;
    }

    std::vector<std::int32_t> ReadInt32s(std::size_t count, std::string_view what) {
        std::vector<std::int32_t> values;
        values.reserve(count);
        // Callers check the count first; ReadBinaryArray passes a rank no larger than maxRank.
        for (std::size_t i = 0; i < count; ++i) {
            values.push_back(_in.Int32(what));
        }
        return values;
    }

    // Reads the rest of an object record whose type code, at `at`, is read;
    // an object with values to come leaves a frame on the stack.
    Value ReadObjectRecord(RecordType type, std::size_t at) {
        switch (type) {
            case RecordType::ClassWithId: {
                const std::int32_t id = _in.Int32("a ClassWithId record");
                const std::int32_t metadataId = _in.Int32("a ClassWithId record");
                // The record carries no names or types of its own; it takes over the layout stored
                // by MakeClass. That layout must exist already, because without it the number and
                // types of the values that follow are unknown.
                const auto found = _layouts.find(metadataId);
                if (found == _layouts.end()) {
                    throw ReadError(at, "object " + std::to_string(id) + " reuses the class of object " +
                                            std::to_string(metadataId) +
                                            ", which the stream has not defined before it");
                }
                return MakeClass(id, found->second, at);
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                auto layout = std::make_shared<ClassLayout>();
                const std::int32_t id = ReadClassInfo(*layout);
                if (type == RecordType::SystemClassWithMembersAndTypes ||
                    type == RecordType::ClassWithMembersAndTypes) {
                    ReadMemberTypes(*layout);
                }
                // The library id stands after the member types, so it can be read only once those
                // have been consumed. System classes have none and leave the library null.
                if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                    const std::size_t libraryAt = _in.Offset();
                    layout->library = Library(_in.Int32("a library id"), libraryAt);
                }
                return MakeClass(id, std::move(layout), at);
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = _in.Int32("a BinaryObjectString record");
                std::string text = _in.String("a string");
                // The text is complete at this point, so a string needs no frame.
                CheckNewId(id, at);
                return _document.Add(std::make_unique<StringObject>(id, std::move(text)));
            }
            case RecordType::BinaryArray: return ReadBinaryArray(at);
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = _in.Int32("an ArraySinglePrimitive record");
                const std::int32_t length = _in.Int32("an ArraySinglePrimitive record");
                // The element type is a bare primitive code here, without the BinaryType byte that
                // a BinaryArray record has before it.
                TypeInfo element{BinaryType::Primitive, ReadPrimitiveType(_in, "an array element type"), {}, 0};
                return MakeArray(id, ArrayShape::Single, {length}, {}, std::move(element), at);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = _in.Int32("an array record");
                const std::int32_t length = _in.Int32("an array record");
                const BinaryType element =
                    type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
                return MakeArray(id, ArrayShape::Single, {length}, {}, TypeInfo{element, {}, {}, 0}, at);
            }
            default: throw ReadError(at, RecordDescription(static_cast<std::uint8_t>(type)) + " is not an object");
        }
    }

    // Field order on the wire is id, shape, rank, lengths, lower bounds if the shape has them,
    // then the element type and its extra information. Codes are range-checked before they are
    // cast to their enum.
    Value ReadBinaryArray(std::size_t at) {
        const std::int32_t id = _in.Int32("a BinaryArray record");
        const std::size_t shapeAt = _in.Offset();
        const std::uint8_t shapeCode = _in.Byte("a BinaryArray record");
        if (shapeCode > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
            throw ReadError(shapeAt,
                            "array " + std::to_string(id) + " has the unknown shape code " + std::to_string(shapeCode));
        }
        const auto shape = static_cast<ArrayShape>(shapeCode);
        const std::size_t rankAt = _in.Offset();
        const std::int32_t rank = _in.Int32("a BinaryArray record");
        const bool rectangular = shape == ArrayShape::Rectangular || shape == ArrayShape::RectangularOffset;
        // The test for less than 1 comes first, so a negative rank is never converted to a huge
        // unsigned number. Single and jagged shapes have exactly one dimension; a jagged array's
        // elements are arrays of their own.
        if (rank < 1 || static_cast<std::size_t>(rank) > _limits.maxRank || (!rectangular && rank != 1)) {
            throw ReadError(rankAt, "array " + std::to_string(id) + " has the invalid rank " + std::to_string(rank));
        }
        const auto dimensions = static_cast<std::size_t>(rank);
        std::vector<std::int32_t> lengths = ReadInt32s(dimensions, "the lengths of an array");
        std::vector<std::int32_t> lowerBounds;
        // Shape codes 3 to 5 are the ones with lower bounds, so this relies on the order of the
        // ArrayShape enumerators.
        if (shapeCode >= static_cast<std::uint8_t>(ArrayShape::SingleOffset)) {
            lowerBounds = ReadInt32s(dimensions, "the lower bounds of an array");
        }
        const std::size_t typeAt = _in.Offset();
        const std::uint8_t typeCode = _in.Byte("an array element type");
        if (typeCode > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw ReadError(typeAt, "array " + std::to_string(id) + " has the unknown element type code " +
                                        std::to_string(typeCode));
        }
        TypeInfo element{static_cast<BinaryType>(typeCode), {}, {}, 0};
        ReadAdditionalInfo(element);
        return MakeArray(id, shape, std::move(lengths), std::move(lowerBounds), std::move(element), at);
    }

    // For a class the index must name an existing member. It does, since Run calls ReadSlot only
    // while slots are missing and the index is taken before the read.
    std::string Describe(const Frame& frame, std::size_t index) const {
        if (const auto* object = dynamic_cast<const ClassObject*>(frame.owner)) {
            return "member " + Quote(object->MemberName(index)) + " of object " + std::to_string(object->Id()) +
                   " (class " + Quote(object->Name()) + ")";
        }
        return "element " + std::to_string(index) + " of array " + std::to_string(frame.owner->Id());
    }

    // Reads the next member value or element of the innermost open object.
    void ReadSlot() {
        // A copy, not a reference: reading the slot may push a frame, and the stack may then move
        // its elements.
        const Frame frame = _stack.back();
        const std::size_t index = frame.slots->size();
        try {
            ReadSlotValue(frame, index);
        } catch (const ReadError& error) {
            // Adds where the fault lies and keeps the original offset. Slots are not read
            // recursively, so a message gets this suffix once, for the innermost open object.
            throw ReadError(error.Offset(), error.Reason() + ", in " + Describe(frame, index));
        }
    }

    void ReadSlotValue(const Frame& frame, std::size_t index) {
        const TypeInfo* type = frame.TypeAt(index);
        // A declared primitive stands as bare bytes without a record code. Looking for a code here
        // would consume part of the value.
        if (type && type->type == BinaryType::Primitive) {
            Count(1, _in.Offset());
            frame.slots->push_back(ReadPrimitive(_in, *type->primitive));
            return;
        }
        // Goes round again only after a BinaryLibrary record, which may stand before a value
        // without being one. All other cases return or throw.
        while (true) {
            const std::size_t at = _in.Offset();
            const std::uint8_t code = _in.Byte("a record type");
            const auto type = static_cast<RecordType>(code);
            if (IsObjectRecord(type)) {
                Count(1, at);
                // The object's own frame goes on the stack above this one, so
                // its values are read next, as the stream has them.
                frame.slots->push_back(ReadObjectRecord(type, at));
                return;
            }
            switch (type) {
                case RecordType::BinaryLibrary: ReadLibrary(at); continue;
                case RecordType::ObjectNull:
                    Count(1, at);
                    frame.slots->emplace_back();
                    return;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // Only arrays have an element type, so its absence marks the frame as a class,
                    // whose nulls must come one by one.
                    if (!frame.elementType) {
                        throw ReadError(at, "a run of nulls outside an array");
                    }
                    // A negative count becomes 0 and is then refused by the check below, instead
                    // of turning into a huge unsigned number.
                    const std::size_t count =
                        code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                            ? _in.Byte("an ObjectNullMultiple256 record")
                            : static_cast<std::size_t>(std::max(0, _in.Int32("an ObjectNullMultiple record")));
                    // With 10 elements expected and 7 filled, a run of 4 is refused because 3
                    // remain. More slots than expected would also keep Run from ever seeing the
                    // frame as complete, as it tests for equality.
                    if (count == 0 || count > frame.expected - index) {
                        throw ReadError(at, "a run of " + std::to_string(count) + " nulls where " +
                                                std::to_string(frame.expected - index) + " elements remain");
                    }
                    // Counted before the resize, so a few bytes claiming millions of nulls hit the
                    // limit before the memory is taken.
                    Count(count, at);
                    frame.slots->resize(index + count);
                    return;
                }
                case RecordType::MemberReference: {
                    const std::int32_t id = _in.Int32("a MemberReference record");
                    Count(1, at);
                    _fixups.push_back(Fixup{frame.slots, index, id, at});
                    // The placeholder holds the slot until Finish overwrites it, so the values
                    // after it land at their proper index.
                    frame.slots->emplace_back();
                    return;
                }
                case RecordType::MemberPrimitiveTyped: {
                    // The type comes with the value itself, for slots whose declared type does not
                    // settle it, such as an Object member holding a number.
                    const PrimitiveType primitive = ReadPrimitiveType(_in, "a MemberPrimitiveTyped record");
                    Count(1, at);
                    frame.slots->push_back(ReadPrimitive(_in, primitive));
                    return;
                }
                case RecordType::MessageEnd:
                    throw ReadError(at, "the stream ends (MessageEnd) with " + std::to_string(frame.expected - index) +
                                            " values still to come");
                case RecordType::SerializedStreamHeader: throw ReadError(at, "a second serialization header");
                default: throw ReadError(at, RecordDescription(code) + " where a value belongs");
            }
        }
    }

    Cursor _in;
    ReaderLimits _limits;
    Document _document;
    std::unordered_map<std::int32_t, std::shared_ptr<const std::string>> _libraries;
    // Keyed by the id of the object whose record introduced or reused the layout, not by class
    // name.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> _layouts;
    // Open objects, outermost first; the last one receives the next value.
    std::vector<Frame> _stack;
    std::vector<Fixup> _fixups;
    std::size_t _valueCount = 0;
};

}  // namespace

// Each call gets a fresh StreamReader, so no ids, libraries or counts carry over between streams.
// Text is copied out of the input, and the bytes need to stay valid only for the duration of the
// call.
Document Reader::Read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) {
    return StreamReader(bytes, limits).Run();
}

}  // namespace Platform::Nrbf
