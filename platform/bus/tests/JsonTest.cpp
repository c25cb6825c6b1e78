#include "tessel/Json.h"
#include "tessel/TesselException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TesselCore::json;

namespace {

TEST(Json, EachValueHasTheKindNumberCallersTestFor) {
    struct Case {
        const char* what;
        json value;
        int kind;
    };
    const Case cases[] = {
        {"a default value", json(), 2},
        {"null text", json::parse("null"), 2},
        {"an object", json::object(), 1},
        {"object text", json::parse("{}"), 1},
        {"a text", json("x"), 3},
        {"string text", json::parse("\"x\""), 3},
        {"true", json(true), 4},
        {"false text", json::parse("false"), 4},
        {"an integer", json(5), 5},
        {"a positive number read", json::parse("5"), 5},
        {"a negative number read", json::parse("-5"), 5},
        {"an integer above the signed range", json::parse("18446744073709551615"), 7},
        {"a real", json::parse("1.5"), 8},
        {"an array", json::parse("[1]"), 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.type(), c.kind) << c.what;
    EXPECT_TRUE(json(true).asBool());
    EXPECT_EQ(json::parse("5").asInt(), 5);
}

TEST(Json, CompactTextKeepsMemberOrderAndEscapes) {
    json parsed = json::parse(R"( { "b" : 1, "a" : [ true, null, "x\n\"\u0001" ], "c": {} } )");
    EXPECT_EQ(parsed.stringify(false, 0, 0), R"({"b":1,"a":[true,null,"x\n\"\u0001"],"c":{}})");

    json built;
    built["z"] = 1;
    built["a"] = "two";
    built["m"].push_back(json(1.5));
    built["m"].push_back(json(2.0));
    EXPECT_EQ(built.stringify(), R"({"z":1,"a":"two","m":[1.5,2.0]})");
    EXPECT_EQ(json::parse(built.stringify()), built);
}

TEST(Json, PrettyTextIndentsEachLevelFromTheCurrentIndent) {
    json v = json::parse(R"({"a":[1,{}],"b":"x"})");
    EXPECT_EQ(v.stringify(true, 2, 0), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": \"x\"\n}");
    EXPECT_EQ(json::parse("[1]").stringify(true, 2, 4), "[\n      1\n    ]");
}

TEST(Json, TextThatIsNoUtf8IsWrittenWithReplacementCharacters) {
    EXPECT_EQ(json(std::string("a\xFF"
                               "b\xE2\x82\xAC"))
                  .stringify(),
              "\"a\xEF\xBF\xBD"
              "b\xE2\x82\xAC\"");
}

TEST(Json, MembersByKeyCreateOnlyThroughNonConstAccess) {
    json v = json::object();
    v["k"];
    EXPECT_TRUE(v.containsKey("k"));
    EXPECT_TRUE(v["k"].isNull());
    const json& c = v;
    EXPECT_THROW(c["missing"], TesselException);
    EXPECT_FALSE(c.containsKey("missing"));
    EXPECT_TRUE(c.find("missing") == c.end());
    ASSERT_FALSE(c.find("k") == c.end());
    EXPECT_EQ(c.find("k").key(), "k");
    EXPECT_TRUE(v.erase("k"));
    EXPECT_EQ(v.size(), 0u);
    // Keys on anything but an object are a fault of the caller.
    json text("x");
    EXPECT_THROW(text["k"], TesselException);
}

TEST(Json, ElementsByIndexAndIterationInOrder) {
    json list;
    list.push_back("a");
    list.push_back(json(2));
    EXPECT_EQ(list.type(), json::kArray);
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_THROW(list[2], TesselException);
    std::vector<std::string> seen;
    for (auto it = list.begin(); it != list.end(); ++it)
        seen.push_back(it.value().stringify());
    EXPECT_EQ(seen, (std::vector<std::string>{"\"a\"", "2"}));
    EXPECT_THROW(list.begin().key(), TesselException);

    json object = json::parse(R"({"y":1,"x":2})");
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key() + "=" + it.value().stringify());
    EXPECT_EQ(keys, (std::vector<std::string>{"y=1", "x=2"}));
    EXPECT_TRUE(json().begin() == json().end());
}

TEST(Json, TypedReadsRefuseOtherKinds) {
    EXPECT_THROW(json(5).asString(), TesselException);
    EXPECT_THROW(json("5").asInt(), TesselException);
    EXPECT_THROW(json(1).asBool(), TesselException);
    EXPECT_THROW(json(1.5).asInt(), TesselException);
    EXPECT_THROW(json(-1).asUnsigned(), TesselException);
    EXPECT_EQ(json(3.0).asInt(), 3);
    EXPECT_DOUBLE_EQ(json(3).asReal(), 3.0);
}

TEST(Json, ComparisonIsByKindAndValue) {
    EXPECT_EQ(json::parse("1"), json(1));
    EXPECT_EQ(json::parse("1.0"), json(1));
    EXPECT_NE(json(1), json(true));
    EXPECT_NE(json("1"), json(1));
    EXPECT_EQ(json::parse(R"({"a":[1,"x"]})"), json::parse(R"({ "a" : [1, "x"] })"));
    EXPECT_NE(json::parse(R"({"a":1})"), json::parse(R"({"a":2})"));
    EXPECT_NE(json::parse("[1,2]"), json::parse("[1]"));
    EXPECT_EQ(json(), json(nullptr));
}

TEST(Json, ParsingRefusesWhatIsNoJsonText) {
    for (const char* text : {"", "{", "[1,]", "{'a':1}", "\"\xFF\"", "1 2", "nul", "{\"a\" 1}"})
        EXPECT_THROW(json::parse(text), TesselException) << text;
}

TEST(Json, ParsingRefusesNestingPastTheLimitAndTakesItUpToIt) {
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(json::parse(nested(json::kMaxDepth)).type(), json::kArray);
    EXPECT_THROW(json::parse(nested(json::kMaxDepth + 1)), TesselException);
}

TEST(Json, ARepeatedKeyKeepsItsPlaceAndTakesTheLaterValue) {
    EXPECT_EQ(json::parse(R"({"a":1,"b":2,"a":3})").stringify(), R"({"a":3,"b":2})");
    // The same in an object large enough to be indexed while it is read.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":99}";
    json v = json::parse(text);
    EXPECT_EQ(v.size(), 40u);
    EXPECT_EQ(v["k3"].asInt(), 99);
    EXPECT_EQ(v.begin().key(), "k0");
}

} // namespace
