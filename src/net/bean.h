// Binary records: the fields one after the other, with no tags, lengths or padding.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/reflect.h"
#include "net/byte_array.h"

// FIELDS, and a constructor that takes all the fields in that order.
#define LAYOUT(Type, ...)                                                \
    FIELDS(Type, __VA_ARGS__)                                            \
    Type() = default;                                                    \
    template <::game::Unlike<Type> First, class... Rest>                 \
    explicit(sizeof...(Rest) == 0) Type(First&& first, Rest&&... rest) { \
        ::game::wire::Assign(std::tie(__VA_ARGS__), first, rest...);     \
    }

namespace game {

// A record holds no buffer: it is handed one for as long as it reads or writes, so rows never keep a blob alive.
class Bean {
public:
    Bean() = default;
    Bean(const Bean&) = default;
    Bean& operator=(const Bean&) = default;
    virtual ~Bean() = default;

    // Reads from the buffer's position and moves it past the record. Throws a WireError for a bad string.
    void read(ByteArray& data) { reading(data); }
    // A new buffer with the record in it, rewound.
    ByteArray write() const;

    // Nested records take exactly the bytes of their fields; an absent one takes none.
    static void readBean(ByteArray& data, Bean& record) { record.reading(data); }
    static std::unique_ptr<Bean> readBean(ByteArray& data, std::string_view className);
    static void writeBean(ByteArray& data, const Bean* record);
    // A length and as many bytes, as a buffer of their own. A length of 0 means all that is left.
    static ByteArray readBytes(ByteArray& data);

    // True once the fields are done.
    virtual bool reading(ByteArray&) { return false; }
    virtual bool writing(ByteArray&) const { return false; }
};

template <class T, class Other>
concept Unlike = !std::same_as<std::remove_cvref_t<T>, Other>;

// A field's C++ type is its wire word. There is no overload for any other, so a wrong one fails to build.
namespace wire {

inline void Read(ByteArray& data, uint8_t& field) { field = data.readByte(); }
inline void Read(ByteArray& data, int16_t& field) { field = data.readShort(); }
inline void Read(ByteArray& data, int32_t& field) { field = data.readInt(); }
inline void Read(ByteArray& data, int64_t& field) { field = data.readLong(); }
inline void Read(ByteArray& data, std::string& field) { field = data.readUTF(); }
inline void Read(ByteArray& data, Bean& field) { Bean::readBean(data, field); }

template <class Element>
void Read(ByteArray& data, std::vector<Element>& list) {
    for (int count = data.readShort(); count > 0; --count) Read(data, list.emplace_back());
}

inline void Write(ByteArray& data, uint8_t field) { data.writeByte(field); }
inline void Write(ByteArray& data, int16_t field) { data.writeShort(field); }
inline void Write(ByteArray& data, int32_t field) { data.writeInt(field); }
inline void Write(ByteArray& data, int64_t field) { data.writeLong(field); }
inline void Write(ByteArray& data, const std::string& field) { data.writeUTF(field); }
inline void Write(ByteArray& data, const Bean& field) { Bean::writeBean(data, &field); }

// Throws a WireError for more elements than a count can say.
void WriteCount(ByteArray& data, size_t count);

template <class Element>
void Write(ByteArray& data, const std::vector<Element>& list) {
    WriteCount(data, list.size());
    for (const Element& element : list) Write(data, element);
}

// Numbers and enumerators are cut to the field's width, as they would be on the wire.
template <class Field, class Value>
void AssignField(Field& field, const Value& value) {
    if constexpr (std::integral<Field>) {
        field = static_cast<Field>(value);
    } else {
        field = value;
    }
}

template <class... Field, class... Value>
void Assign(std::tuple<Field&...> fields, const Value&... values) {
    static_assert(sizeof...(Field) == sizeof...(Value), "a record is built from all of its fields");
    std::apply([&](Field&... field) { (AssignField(field, values), ...); }, fields);
}

}  // namespace wire

// Reads and writes T by its field list. A T without fields needs none.
template <class T, class Base = Bean>
struct Record : Base {
    bool reading(ByteArray& data) final {
        if constexpr (Reflected<T>) {
            ForEachField(static_cast<T&>(*this), [&](std::string_view, auto& field) { wire::Read(data, field); });
        }
        return true;
    }

    bool writing(ByteArray& data) const final {
        if constexpr (Reflected<T>) {
            ForEachField(static_cast<const T&>(*this),
                         [&](std::string_view, const auto& field) { wire::Write(data, field); });
        } else {
            static_assert(sizeof(T) == sizeof(Base), "a record with fields lists them");
        }
        return true;
    }
};

}  // namespace game
