/*
 * Reads a text into a tree of JsonData nodes by recursive descent, and gives typed access to that
 * tree. GetJsonData resets the cursor, then ValueAtToken sends each value to GetObject, GetArray
 * or GetFinalValue, and the first two come back to it for what they hold. They share curPos and
 * token: a value's reader starts with token on its first character and leaves curPos where its
 * container goes on.
 */
#include "core/json_data.h"

#include <algorithm>

#include "base/text.h"
#include "core/json_mapper.h"

namespace game {
namespace {

// Reading, mapping and freeing a tree all recurse, so its depth is bounded.
constexpr int kMaxDepth = 200;

JsonData::Ptr NodeOf(auto value) {
    auto node = std::make_shared<JsonData>();
    node->SetValue(std::move(value));
    return node;
}

}  // namespace

JsonData::Ptr JsonData::Get(const Key& id) const {
    const Ptr* child = contentDict.Find(id);
    return child ? *child : nullptr;
}

// A repeated name gets the new value but keeps its first place in keys. The test has to run before
// Set, which would make the key look known; its second half finds members that Set stored without
// listing them.
void JsonData::SetValue(const Key& key, Ptr value) {
    if (!contentDict.contains(key) || std::ranges::find(keys, KeyText(key)) == keys.end()) keys.push_back(KeyText(key));
    Set(key, std::move(value));
}

void JsonData::SetValue(Scalar obj) {
    _type = GetTypeByObj(obj);
    content = std::move(obj);
}

void JsonData::SetValue(const List& objs) {
    _type = DataType::ARRAY;
    _count = 0;
    for (const Ptr& element : objs) Set(_count++, element);
}

std::string_view JsonData::GetTypeByObj(const Scalar& obj) {
    return std::visit([]<class T>(const T&) { return JsonTools::GetDataType<T>(); }, obj);
}

std::string JsonData::KeyText(const Key& key) {
    return std::visit([](const auto& value) { return fmt::format("{}", value); }, key);
}

std::string JsonData::ToString() const {
    return content ? std::visit([](const auto& value) { return fmt::format("{}", value); }, *content) : "";
}

// Goes through the text, so the string "5" reads as 5 just as the number does. Objects and arrays
// have no content and give 0.
int JsonData::ToInt() const { return content ? text::Parse<int>(ToString()) : 0; }
float JsonData::ToFloat() const { return content ? text::Parse<float>(ToString()) : 0; }
bool JsonData::ToBool() const { return text::Lower(ToString()) == "true"; }

std::variant<std::string, bool, float, JsonData::List> JsonData::ToValue() const {
    if (_type == DataType::ARRAY) return *GetList();
    if (_type == DataType::BOOL) return ToBool();
    if (_type == DataType::NUMBER) return ToFloat();
    return ToString();
}

std::optional<JsonData::List> JsonData::GetList() const {
    if (_type != DataType::ARRAY) return std::nullopt;
    List elements;
    for (int i = 0; i < _count; ++i) {
        if (Ptr element = Get(i)) elements.push_back(std::move(element));
    }
    return elements;
}

JsonData::Ptr JsonHelper::GetJsonData(std::string_view str) {
    orgStr = str;
    len = str.size();
    curPos = 0;
    depth_ = 0;
    token = ReadUnSpace();
    return token == '{' || token == '[' ? ValueAtToken() : nullptr;
}

JsonData::Ptr JsonHelper::GetObject() {
    auto object = std::make_shared<JsonData>(DataType::OBJECT);
    for (; token != '}' && token != kEnd && curPos < len; token = ReadUnSpace()) {
        if (token == ',') continue;
        const std::string key(text::Trim(GetKey()));
        // For "{}" GetKey stops at the closing brace with no text; going on would read a value
        // beyond the end of the object.
        if (key.empty()) break;
        object->SetValue(key, GetValue());
    }
    return object;
}

JsonData::Ptr JsonHelper::GetArray() {
    JsonData::List elements;
    for (token = ReadUnSpace(); token != ']' && token != kEnd; token = ReadUnSpace()) {
        if (token == ',') continue;
        // GetFinalValue would step back onto a lone brace and return null, so the loop could meet
        // the same brace for ever.
        if (token == '}') throw text::FormatError("\"}\" inside an array");
        // [1,null,3] keeps two elements, at positions 0 and 1.
        if (auto element = ValueAtToken()) elements.push_back(std::move(element));
    }
    return NodeOf(elements);
}

std::string JsonHelper::GetKey() {
    std::string key;
    for (; token != ':' && token != '}' && token != kEnd; token = Read()) {
        if (token != '"' && token != '{') key += static_cast<char>(token);
    }
    return key;
}

JsonData::Ptr JsonHelper::GetValue() {
    token = ReadUnSpace();
    return ValueAtToken();
}

JsonData::Ptr JsonHelper::ValueAtToken() {
    if (token != '{' && token != '[') return GetFinalValue();
    if (++depth_ > kMaxDepth) throw text::FormatError("the document is nested too deeply");
    JsonData::Ptr value = token == '{' ? GetObject() : GetArray();
    --depth_;
    return value;
}

JsonData::Ptr JsonHelper::GetFinalValue() {
    if (token == kEnd) throw text::FormatError("the text ends before a value");
    if (token == '"') return NodeOf(JsonData::Scalar(GetString()));

    const std::string first = text::Lower(std::string(1, static_cast<char>(token)));
    if (first == "t" || first == "f") return NodeOf(JsonData::Scalar(first + text::Lower(GetBool()) == "true"));
    if (first == "n") {
        GetNull();
        return nullptr;
    }

    const std::string number = first + GetNum();
    if (number != "}" && number != "]") return NodeOf(JsonData::Scalar(text::Parse<double>(number)));
    --curPos;  // a member without a value: its container has to see the bracket
    return nullptr;
}

std::string JsonHelper::GetString() {
    std::string string;
    for (int c = Read(); c != '"'; c = Read()) {
        if (c == kEnd) throw text::FormatError("the text ends inside a string");
        string += static_cast<char>(c);
    }
    return string;
}

// The first character is already in token, so 42 arrives here as "2". A comma may be swallowed,
// since containers skip commas without needing them, but a closing bracket is given back because
// it ends the container's loop.
std::string JsonHelper::RestOfWord() {
    std::string word;
    for (int c = Read(); c != '"' && c != ',' && c != kEnd; c = Read()) {
        if (c == '}' || c == ']') {
            --curPos;
            break;
        }
        word += static_cast<char>(c);
    }
    return word;
}

// Line breaks are skipped everywhere, even within strings. The unsigned type keeps bytes from 128
// up positive, so that none equals kEnd.
int JsonHelper::Read() {
    while (curPos < len) {
        const unsigned char c = orgStr[curPos++];
        if (c != '\n' && c != '\r') return c;
    }
    return kEnd;
}

int JsonHelper::ReadUnSpace() {
    int c = Read();
    while (c == ' ') c = Read();
    return c;
}

JsonData::Ptr Json::ToObject(std::string_view str) {
    Instance().InitData();
    try {
        return CreateJsonData(TrimStr(str));
    } catch (const text::FormatError&) {
        return nullptr;
    }
}

std::string Json::TrimStr(std::string_view str) {
    std::string line(str);
    // The pairs with a space go first: "a\n b" becomes "ab", whereas removing the bare break first
    // would leave "a b".
    for (const char* lineBreak : {"\r ", "\n ", "\r", "\n"}) line = text::ReplaceAll(line, lineBreak, "");
    return line;
}

}  // namespace game
