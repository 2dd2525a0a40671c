/*
 * Checks the typed key-value bag that carries arguments to a screen: values come back under the
 * type they were put in with, and a missing key, a repeated key or a wrong type leaves a log line
 * and a predictable result instead of a failure.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "framework/ui/uiParam.h"

using zorv::UI::uiParam;

namespace {

enum TextKey_Idx { TextKey_Idx_none = -1, TextKey_Idx_title = 4 };

TEST(uiParam, TypedWrappersRoundTrip) {
    uiParam p;
    // Each Put returns the bag, which is what allows the chain.
    p.PutIntValue("id", 3)
        ->PutFloatValue("scale", 0.5f)
        ->PutStringValue("name", "cat")
        ->PutBoolValue("flag", true)
        ->PutCharValue("sep", u'\u3001')
        ->PutObjectValue("key", TextKey_Idx_title);
    EXPECT_EQ(p.GetIntValue("id", 0), 3);
    EXPECT_FLOAT_EQ(p.GetFloatValue("scale", 0), 0.5f);
    EXPECT_EQ(p.GetStringValue("name", ""), "cat");
    EXPECT_TRUE(p.GetBoolValue("flag", false));
    EXPECT_EQ(p.GetCharValue("sep", u' '), u'\u3001');
    EXPECT_EQ(p.GetObjectValue("key", TextKey_Idx_none), TextKey_Idx_title);
    // A value stored as an enum can also be read as an int: TextKey_Idx_title comes back as 4, not
    // the default -1.
    EXPECT_EQ(p.getValue("key", -1), 4);
}

TEST(uiParam, MissingKeyGivesTheDefaultAndLogsOneLine) {
    engine::LogCapture log;
    uiParam p;
    EXPECT_EQ(p.GetIntValue("count", 5), 5);
    EXPECT_EQ(log.count("没有key值为：count的相关内容"), 1u);
}

TEST(uiParam, SecondValueIsRefusedAndTheFirstKept) {
    engine::LogCapture log;
    uiParam p;
    p.PutIntValue("id", 1)->PutIntValue("id", 2);
    EXPECT_EQ(log.count("重复的key值"), 1u);
    EXPECT_EQ(p.GetIntValue("id", 0), 1);
}

TEST(uiParam, FloatAndDoubleAreDifferentTypes) {
    engine::LogCapture log;
    uiParam p;
    p.PutFloatValue("v", 1.5f);
    // 1.5f is stored as a float and asked for as a double; no conversion is made, so the default
    // 9.0 comes back.
    EXPECT_DOUBLE_EQ(p.getValue("v", 9.0), 9.0);
    EXPECT_EQ(log.count("another type"), 1u);
}

TEST(uiParam, StoredNullReadsNullAndClaerEmptiesTheBag) {
    uiParam p;
    p.PutObjectValue("param", nullptr);
    // The default is deliberately non-null: getting null proves that the stored null was found and
    // not treated as a missing key.
    EXPECT_EQ(p.GetObjectValue("param", std::make_shared<uiParam>()), nullptr);
    p.Claer();
    EXPECT_FALSE(p.haskey("param"));
}

} // namespace
