// Maps documents of the game's JSON dialect to reflected types and back, field by field.
#pragma once

#include <array>
#include <concepts>

#include "base/ref.h"
#include "base/reflect.h"
#include "base/text.h"
#include "core/file_tools.h"
#include "core/json_data.h"
#include "core/singleton.h"

namespace game {
// Picks the conversion for each C++ type at compile time: JsonTools names the kind of a type, and
// Json::GetT and Json::GetField branch on it. GetT walks a parsed tree down to the fields and
// GetField builds text, both coming back to themselves for members, elements and entries.
// VisitFields serves both directions, so a type is read and written under the same names.
inline namespace OvaniJson {

// What may be null: these hold a value of their kind, or nothing.
template <class T>
concept Nullable = InstanceOf<T, std::optional> || InstanceOf<T, std::shared_ptr> || InstanceOf<T, Ref>;

// Works out the length from the sizes: 12 bytes of 4-byte elements can only match an array of 3.
// Types without a value_type simply do not satisfy the concept.
template <class T>
concept FixedArray = std::same_as<T, std::array<typename T::value_type, sizeof(T) / sizeof(typename T::value_type)>>;

template <class T>
concept PlainVector = requires(T vector) {
    vector.x;
    vector.y;
    T::length();
};

struct JsonTools {
    // The first match wins, so the order matters: std::string and the containers are classes too
    // and must be caught before the last line. A nullable type has the kind of what it holds, so
    // an optional int is a "number".
    template <class T>
    static constexpr std::string_view GetDataType() {
        if constexpr (Nullable<T>) return GetDataType<std::remove_cvref_t<decltype(*std::declval<T>())>>();
        if (std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::floating_point<T>) return DataType::NUMBER;
        if (std::same_as<T, std::string>) return DataType::STRING;
        if (std::same_as<T, bool>) return DataType::BOOL;
        if (requires { typename T::mapped_type; }) return DataType::DICTIONARY;
        if (InstanceOf<T, std::vector> || FixedArray<T>) return DataType::ARRAY;
        return std::is_class_v<T> || std::is_enum_v<T> || std::integral<T> ? DataType::OBJECT : DataType::OTHER;
    }

    // Calls visit(name, field) for each field of an "object". An enumeration has the one field "value__".
    template <class T>
    static void VisitFields(T& object, [[maybe_unused]] auto visit) {
        // The visitor gets a copy of the number, which is stored back unless the enumeration is
        // const. Reading passes a mutable object and writing a const one; the value 2 is written
        // as {"value__":2}.
        if constexpr (std::is_enum_v<T>) {
            auto number = static_cast<int32_t>(object);
            visit("value__", number);
            if constexpr (!std::is_const_v<T>) object = static_cast<T>(number);
        } else if constexpr (PlainVector<T>) {
            for (int i = 0; i < T::length(); ++i) visit(std::string_view("xyzw").substr(i, 1), object[i]);
        } else if constexpr (Reflected<T>) {
            ForEachField(object, visit);
        }
    }
};

class Json : public Singleton<Json> {
public:
    // Before every parse.
    void InitData() { *this = {}; }
    int objCount = 0;
    OrderedMap<std::string, JsonData::Ptr> jsonDataDict;

    // Null for a malformed text.
    static JsonData::Ptr ToObject(std::string_view str);
    static std::string TrimStr(std::string_view str);
    static JsonData::Ptr CreateJsonData(std::string_view str) { return JsonHelper().GetJsonData(str); }

    // Nothing for a malformed text. A value that does not fit its field throws a text::FormatError.
    template <class T>
    static std::optional<T> ToObject(std::string_view str) {
        // The inner call turns a malformed text into null, but GetT runs outside its try block, so
        // errors from mapping reach the caller.
        return GetT<T>(ToObject(str));
    }

    // Nothing for null, and for a type that documents cannot describe.
    template <class T>
    static std::optional<T> GetT(const JsonData::Ptr& jd) {
        constexpr std::string_view kind = JsonTools::GetDataType<T>();
        if (!jd) return std::nullopt;
        // Ref is ruled out before the Nullable branch, whose condition it would satisfy as well.
        if constexpr (InstanceOf<T, Ref> || kind == DataType::OTHER) {
            return std::nullopt;
        } else if constexpr (Nullable<T>) {
            return GetBoxed<T>(jd);
        } else if constexpr (kind == DataType::NUMBER) {
            // The number is parsed from the node's text, so a quoted "12" fills a numeric field
            // too.
            return static_cast<T>(text::Parse<std::conditional_t<std::integral<T>, T, double>>(jd->ToString()));
        } else if constexpr (kind == DataType::STRING) {
            return jd->ToString();
        } else if constexpr (kind == DataType::BOOL) {
            return jd->ToBool();
        } else if constexpr (kind == DataType::ARRAY) {
            return GetElements<T>(*jd);
        } else if constexpr (kind == DataType::DICTIONARY) {
            return GetEntries<T>(*jd);
        } else {
            return GetObjT<T>(*jd);
        }
    }

    // A member that is missing or null leaves its field as constructed.
    template <class T>
    static std::optional<T> GetObjT(const JsonData& jd) {
        if constexpr (std::is_class_v<T> && !Reflected<T> && !PlainVector<T>) {
            return std::nullopt;
        } else {
            T object{};
            JsonTools::VisitFields(object, [&]<class Field>(std::string_view name, Field& field) {
                if (auto value = GetT<Field>(jd[std::string(name)])) field = std::move(*value);
            });
            return object;
        }
    }

    static std::string ToJson(const auto& obj) { return GetField(obj); }

    template <class T>
    static std::string GetField(const T& obj) {
        constexpr std::string_view kind = JsonTools::GetDataType<T>();
        if constexpr (Nullable<T>) {
            return obj ? GetField(*obj) : "null";
        } else if constexpr (kind == DataType::NUMBER || kind == DataType::BOOL) {
            return fmt::format("{}", obj);
        } else if constexpr (kind == DataType::STRING) {
            return '"' + obj + '"';
        } else if constexpr (kind == DataType::ARRAY) {
            return GetArrayString(obj);
        } else if constexpr (kind == DataType::DICTIONARY) {
            return GetDictStr(obj);
        } else if constexpr (kind == DataType::OBJECT) {
            Strings members;
            JsonTools::VisitFields(obj, [&](std::string_view name, const auto& field) {
                members.push_back(fmt::format("\"{}\":{}", name, GetField(field)));
            });
            return '{' + text::Join(members, ",") + '}';
        } else {
            return "";
        }
    }

    // Lists and fixed arrays are written alike.
    template <class T>
    static std::string GetArrayString(const T& elements) {
        Strings items;
        // Naming the element type matters for a vector of bool: its proxy elements become real
        // bools here, whereas auto would hand GetField the proxy type.
        for (const typename T::value_type& element : elements) items.push_back(GetField(element));
        return '[' + text::Join(items, ",") + ']';
    }
    static std::string GetListString(const auto& list) { return GetArrayString(list); }
    static std::string GetArrString(const auto& array) { return GetArrayString(array); }

    static std::string GetDictStr(const auto& dictionary) {
        Strings entries;
        // String keys come out quoted and integer keys bare, as in {7:"a"}, which the reader
        // accepts.
        for (const auto& [key, value] : dictionary) entries.push_back(GetField(key) + ':' + GetField(value));
        return '{' + text::Join(entries, ",") + '}';
    }

private:
    // The outer optional says whether there was a value to map; the box is what the field holds. A
    // value that cannot be mapped gives no box at all, not an empty one, so GetObjT leaves the
    // field alone.
    template <class Box>
    static std::optional<Box> GetBoxed(const JsonData::Ptr& jd) {
        using Value = std::remove_cvref_t<decltype(*Box())>;
        std::optional<Value> value = GetT<Value>(jd);
        if (!value) return std::nullopt;
        if constexpr (InstanceOf<Box, std::shared_ptr>) {
            return std::make_shared<Value>(std::move(*value));
        } else {
            return std::make_optional<Box>(std::move(value));
        }
    }

    // A parsed node that is not an array has a Count() of 0, so nothing is read from it. An
    // element that maps to nothing is skipped: a vector closes the gap, a fixed array keeps its
    // default there. A fixed array of 3 throws std::out_of_range from at() when a fourth element
    // is mapped, while a shorter document leaves the rest at their defaults.
    template <class T>
    static T GetElements(const JsonData& jd) {
        T elements{};
        for (int i = 0; i < jd.Count(); ++i) {
            auto element = GetT<typename T::value_type>(jd[i]);
            if (!element) continue;
            if constexpr (FixedArray<T>) {
                elements.at(i) = std::move(*element);
            } else {
                elements.push_back(std::move(*element));
            }
        }
        return elements;
    }

    // Unlike GetElements, keeps an entry whose value is null and gives it a default Value. Keys go
    // through their text, so an array works too: [5,6] read into a map from int to int has 5 under
    // 0 and 6 under 1.
    template <class T>
    static T GetEntries(const JsonData& jd) {
        using Value = typename T::mapped_type;
        T entries;
        for (const auto& [key, member] : jd.GetObjDict()) {
            Value value = GetT<Value>(member).value_or(Value());
            if constexpr (std::same_as<typename T::key_type, std::string>) {
                entries[JsonData::KeyText(key)] = std::move(value);
            } else {
                entries[text::Parse<typename T::key_type>(JsonData::KeyText(key))] = std::move(value);
            }
        }
        return entries;
    }
};

}  // namespace OvaniJson

inline namespace EditorTools {

struct JsonReader {
    template <class T>
    static std::optional<T> ReadJsonTxt(std::string_view txt) {
        return Json::ToObject<T>(txt);
    }

    template <class T>
    static std::optional<T> ReadJson(const std::string& path) {
        return Json::ToObject<T>(FileManager::ReadFileText(path, true));
    }

    // The result is true whenever SaveFile returns, so it carries no further news of the write.
    static bool WriteJson(const std::string& path, const auto& obj) {
        FileManager::SaveFile(path, Json::ToJson(obj), true);
        return true;
    }
};

}  // namespace EditorTools
}  // namespace game
