// Writes any reflected value as a Lua table literal, for authoring tools.
#pragma once

#include "core/json_mapper.h"
#include "core/singleton.h"

namespace game {

class Obj2Lua : public Singleton<Obj2Lua> {
public:
    // The mould file with the name in its placeholder 0 and the table in its placeholder 1. Throws without a mould.
    std::string ToLua(const std::string& fileName, const auto& obj) const {
        return StringTools::Format(Mould(), {fileName, GetField(obj, 1)});
    }

    template <class T>
    static std::string GetField(const T& obj, int level) {
        constexpr std::string_view kind = JsonTools::GetDataType<T>();
        if constexpr (Nullable<T>) {
            return obj ? GetField(*obj, level) : "nil";
        } else if constexpr (kind == DataType::OBJECT) {
            Strings fields;
            JsonTools::VisitFields(obj, [&](std::string_view name, const auto& field) {
                fields.push_back(fmt::format("{}{}={}", Indent(level), name, GetField(field, level + 1)));
            });
            return Table(text::Join(fields, ",\r\n") + "\r\n", level - 1);
        } else if constexpr (kind == DataType::ARRAY) {
            const std::string lineBreak = FixedArray<T> || obj.empty() ? "" : "\r\n";
            Strings items;
            for (const typename T::value_type& element : obj) {
                items.push_back(
                    fmt::format("{}[{}] = {}", Indent(level), items.size() + 1, GetField(element, level + 1)));
            }
            return Table(text::Join(items, "," + lineBreak) + lineBreak + "\r\n", level - 1);
        } else if constexpr (kind == DataType::DICTIONARY) {
            std::string entries;
            for (const auto& [key, value] : obj) {
                const std::string written = GetField(value, level + 1);
                if (written == "nil") continue;
                entries += fmt::format("{}[{}]={},\r\n", Indent(level), GetField(key, level + 1), written);
            }
            return Table(entries, level);
        } else {
            return Json::GetField(obj);
        }
    }

private:
    static std::string Mould();
    static std::string Indent(int level) { return std::string(4 * std::max(level, 0), ' '); }
    static std::string Table(const std::string& body, int level) { return "{\r\n" + body + Indent(level) + "}"; }
};

}  // namespace game
