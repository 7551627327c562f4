/*
 * Sends JSON text through Json::ToObject into plain structs and back through Json::ToJson, so that
 * a lost or misread field shows as a difference in text. Step and Document list their fields with
 * FIELDS, and their unusual defaults reveal which members the reader left alone. Text that cannot
 * be read gives a null pointer, printed as null, while a number that does not fit its field throws
 * text::FormatError.
 */
#include "core/json_mapper.h"

#include <gmock/gmock.h>

#include <glm/vec2.hpp>
#include <random>

#include "core/obj2lua.h"

namespace game {
namespace {

enum class Shape { Dot, Line, Ring };

struct Step {
    int32_t id = 9;
    std::string talks;
    FIELDS(Step, id, talks)
};

struct Document {
    bool on = false;
    Shape shape = Shape::Ring;
    glm::vec2 at{};
    std::vector<int32_t> frame;
    std::shared_ptr<Step> step;
    OrderedMap<int32_t, float> weights;
    FIELDS(Document, on, shape, at, frame, step, weights)
};

// ToJson must reproduce this byte for byte, so it keeps the writer's form: the enum wrapped in
// value__, integer keys without quotes, and key 2 before key 1 because insertion order counts.
const std::string kWhole = R"({"on":true,"shape":{"value__":1},"at":{"x":1.5,"y":-2},"frame":[1,2],)"
                           R"("step":{"id":3,"talks":"点\n"},"weights":{2:0.1,1:4}})";

TEST(JsonMapper, WritesWhatItReads) {
    EXPECT_EQ(Json::ToJson(Json::ToObject<Document>(kWhole)), kWhole);
    // Names match by case, so "On" leaves the field false. A bare 2 gives shape 0, not Ring, and
    // neither the null element nor the trailing comma adds to frame.
    EXPECT_EQ(Json::ToJson(Json::ToObject<Document>(R"({"On":true,"shape":2,"frame":[1,null,2,],"step":null})")),
              R"({"on":false,"shape":{"value__":0},"at":{"x":0,"y":0},"frame":[1,2],"step":null,"weights":{}})");
    EXPECT_TRUE(Json::ToObject<Document>(R"({"on":True})")->on);
}

TEST(JsonMapper, ReadsItsOwnDialect) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\r\n  \"id\" : 1.0,\n  \"talks\": \"a\n  b\",\n}", R"({"id":1,"talks":"a b"})"},
        {"{id:\t2,id:3}", R"({"id":3,"talks":""})"},
        {"{\"talks\":\"a\"\t,\"id\":1}", R"({"id":9,"talks":"a"})"},
        {R"({"id":})", R"({"id":9,"talks":""})"},
        {"{}", R"({"id":9,"talks":""})"},
        {"{\"talks\":\t\"a\"}", "null"},
        {R"({"talks":"x\"y"})", "null"},
        {R"({"talks":"open)", "null"},
        {R"({"id":yes})", "null"},
        {"[}]", "null"},
        {"12", "null"}};
    for (const auto& [text, read] : cases) EXPECT_EQ(Json::ToJson(Json::ToObject<Step>(text)), read) << text;
    EXPECT_THROW(Json::ToObject<Step>(R"({"id":1.5})"), text::FormatError);
}

TEST(JsonMapper, NoTextCrashesOrHangsIt) {
    // A reader that recursed once per bracket without a limit would exhaust the stack here.
    EXPECT_FALSE(Json::ToObject(std::string(1'000'000, '[')));
    std::mt19937 random(1);
    for (int round = 0; round < 20'000; ++round) {
        std::string text = kWhole;
        for (int edit = 0; edit <= round % 6; ++edit) {
            // An edit swaps at most three bytes for one, so six edits shorten the text by twelve
            // at most and the modulo never sees a size of zero.
            text.replace(random() % text.size(), random() % 4, 1, "{}[]\",: \tn1t\xFF"[random() % 13]);
        }
        try {
            Json::ToObject<Document>(text.substr(0, round % 2 ? text.size() : random() % text.size()));
        } catch (const text::FormatError&) {
            // A value that does not fit its field is the one failure a caller sees.
        }
    }
}

TEST(Obj2Lua, WritesTablesThatLuaCanRead) {
    EXPECT_EQ(Obj2Lua::GetField(Step{1, "x"}, 1), "{\r\n    id=1,\r\n    talks=\"x\"\r\n}");
    EXPECT_EQ(Obj2Lua::GetField(std::vector{5, 6}, 1), "{\r\n    [1] = 5,\r\n    [2] = 6\r\n\r\n}");
    EXPECT_EQ(Obj2Lua::GetField(std::array{5, 6}, 1), "{\r\n    [1] = 5,    [2] = 6\r\n}");
    // The empty optional writes no entry for "b", but the comma and indent that follow "a" stay.
    const OrderedMap<std::string, std::optional<bool>> flags = {{"a", true}, {"b", std::nullopt}};
    EXPECT_EQ(Obj2Lua::GetField(flags, 1), "{\r\n    [\"a\"]=true,\r\n    }");
}

}  // namespace
}  // namespace game
