// The reader of the game's own JSON dialect, in which the guide document is written. It differs from standard JSON:
// strings have no escapes, keys need no quotes, a tab is no white space, and null elements drop out of arrays.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/ordered_map.h"
#include "prelude.h"

namespace game {
inline namespace OvaniJson {

struct DataType {
    static constexpr std::string_view NUMBER = "number";
    static constexpr std::string_view STRING = "string";
    static constexpr std::string_view BOOL = "bool";
    static constexpr std::string_view ARRAY = "array";
    static constexpr std::string_view DICTIONARY = "dictionary";
    static constexpr std::string_view OBJECT = "object";
    static constexpr std::string_view OTHER = "other";
};

// One node of a parsed document. A null Ptr is the value null.
class JsonData {
public:
    using Ptr = std::shared_ptr<JsonData>;
    using List = std::vector<Ptr>;
    using Key = std::variant<int, std::string>;  // a position in an array, or a member's name
    using Scalar = std::variant<std::string, bool, double>;

    explicit JsonData(std::string_view type = "") : _type(type) {}

    const std::string& Type() const { return _type; }
    int Count() const { return _count; }

    Ptr Get(const Key& id) const;
    Ptr operator[](const Key& id) const { return Get(id); }
    // Unlike SetValue, leaves the list of keys alone.
    void Set(const Key& id, Ptr obj) { contentDict[id] = std::move(obj); }

    void SetValue(const Key& key, Ptr value);
    void SetValue(Scalar obj);
    void SetValue(const List& objs);
    void SetType(std::string_view) {}  // the type follows from the value
    static std::string_view GetTypeByObj(const Scalar& obj);

    std::string ToString() const;
    int ToInt() const;
    float ToFloat() const;
    bool ToBool() const;
    std::variant<std::string, bool, float, List> ToValue() const;

    // Null unless this is an object.
    const std::vector<std::string>* GetKeys() const { return _type == DataType::OBJECT ? &keys : nullptr; }
    const OrderedMap<Key, Ptr>& GetObjDict() const { return contentDict; }
    std::optional<List> GetList() const;

    static std::string KeyText(const Key& key);

private:
    std::string _type;
    int _count = 0;
    std::optional<Scalar> content;
    OrderedMap<Key, Ptr> contentDict;
    std::vector<std::string> keys;
};

// Reads one text. Malformed input throws a text::FormatError.
class JsonHelper {
public:
    // Null when the text opens neither an object nor an array.
    JsonData::Ptr GetJsonData(std::string_view str);

private:
    static constexpr int kEnd = -1;

    JsonData::Ptr GetObject();
    JsonData::Ptr GetArray();
    std::string GetKey();
    JsonData::Ptr GetValue();
    JsonData::Ptr ValueAtToken();
    JsonData::Ptr GetFinalValue();
    std::string GetString();
    std::string GetBool() { return RestOfWord(); }
    std::string GetNull() { return RestOfWord(); }
    std::string GetNum() { return RestOfWord(); }
    std::string RestOfWord();
    int Read();
    int ReadUnSpace();

    std::string_view orgStr;
    size_t len = 0;
    size_t curPos = 0;
    int token = kEnd;
    JsonData::Ptr curJd, parentJd;  // spare: the reader keeps its place on the call stack
    int depth_ = 0;
};

}  // namespace OvaniJson
}  // namespace game
