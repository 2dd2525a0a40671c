// Text sizes from the built-in metric: the same in every run, tags not counted.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::Text;

namespace {

class TextTest : public test::UiTest {
protected:
    Text* text = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        GameObject* o = widget(canvas("Canvas"), "label", {0, 0}, {200, 50});
        text = o->addComponent<Text>();
        text->setFontSize(20);
    }
};

struct SizeCase {
    const char* name;
    const char* text;
    float width;
    float height;
};

// Latin 0.5 em, space 0.3 em, CJK 1 em, a line 1.2 em; font size 20.
const SizeCase kSizes[] = {
    {"latin", "abcd", 40, 24},
    {"space", "ab cd", 46, 24},
    {"cjk", "\xe7\x8c\xab\xe5\x92\xaa", 40, 24},
    {"colourTag", "<color=#ff0000>abcd</color>", 40, 24},
    {"namedColour", "x<color=red>ab</color>x", 40, 24},
    {"sizeTag", "<size=40>ab</size>cd", 60, 48},
    {"boldTag", "<b>ab</b>", 22, 24},
    {"twoLines", "abcd\nab", 40, 48},
    {"unknownTagIsText", "<u>a</u>", 80, 24},
    {"unclosedIsText", "a<color=#ff0000", 150, 24},
    {"empty", "", 0, 0},
};

class TextSizes : public TextTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextSizes, PreferredSizeComesFromTheShownCharacters) {
    text->setText(GetParam().text);
    EXPECT_FLOAT_EQ(text->preferredWidth(), GetParam().width);
    EXPECT_FLOAT_EQ(text->preferredHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSizes, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.name); });

TEST_F(TextTest, RichTextCutsRunsAndCanBeSwitchedOff) {
    text->setColor({0, 0, 0, 1});
    text->setText("gold <color=#ffcc00>+100</color>!");
    auto runs = text->runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "gold ");
    EXPECT_EQ(runs[1].text, "+100");
    EXPECT_EQ(runs[1].color, (engine::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(runs[2].color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(text->plainText(), "gold +100!");
    text->setSupportRichText(false);
    EXPECT_EQ(text->plainText(), "gold <color=#ffcc00>+100</color>!");
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndMeasuresTheWrappedHeight) {
    text->setText("aaaa bbbb cccc"); // 40 + 6 + 40 + 6 + 40
    engine::RectTransform::of(text->gameObject())->setSizeDelta({90, 50});
    auto lines = text->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "aaaa bbbb");
    EXPECT_EQ(lines[1], "cccc");
    EXPECT_FLOAT_EQ(text->preferredHeight(), 48);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 132); // unwrapped
    text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->lines().size(), 1u);
}

TEST_F(TextTest, LongWordsAndCjkBreakInsideTheWord) {
    engine::RectTransform::of(text->gameObject())->setSizeDelta({50, 50});
    text->setText("abcdefghijkl"); // 120 wide, 5 a line
    EXPECT_EQ(text->lines(), (std::vector<std::string>{"abcde", "fghij", "kl"}));
    text->setText("\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"); // three 20-wide glyphs, two a line
    EXPECT_EQ(text->lines().size(), 2u);
}

// A full stop or a closing bracket never begins a line: the character
// before it goes down with it. CJK glyphs are 20 wide, two a line.
TEST_F(TextTest, AClosingMarkNeverBeginsALine) {
    engine::RectTransform::of(text->gameObject())->setSizeDelta({50, 50});
    const std::string cat = "\xe7\x8c\xab", stop = "\xe3\x80\x82", comma = "\xef\xbc\x8c", close = "\xe3\x80\x8d";
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {cat + cat + stop + cat, {cat, cat + stop, cat}},
        {cat + cat + comma + cat + cat, {cat, cat + comma, cat + cat}},
        {cat + cat + close + cat, {cat, cat + close, cat}},
        {cat + cat + cat + stop, {cat + cat, cat + stop}}, // already with its neighbour
    };
    for (const auto& [shown, lines] : cases) {
        text->setText(shown);
        EXPECT_EQ(text->lines(), lines) << shown;
    }
}

// One CJK character alone on a wrapped text's last line takes the one before
// it along, when the two fit the box. CJK glyphs are 20 wide, Latin 10.
TEST_F(TextTest, AWrapLeavesNoCjkCharacterAloneOnTheLastLine) {
    const std::string cat = "\xe7\x8c\xab", stop = "\xe3\x80\x82";
    auto cats = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += cat;
        return s;
    };
    struct Case {
        float width;
        std::string shown;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {130, cats(7), {cats(5), cats(2)}},                         // six a line: 6+1 becomes 5+2
        {90, cats(7), {cats(4), cats(3)}},                          // 4+3 stays
        {130, cats(7) + "\n" + cat, {cats(5), cats(2), cat}},      // the text's own line of one
        {130, cats(13), {cats(6), cats(5), cats(2)}},               // only the last line gives
        {45, "a" + cats(2), {"a", cats(2)}},
        {39, "a" + cats(2), {"a" + cat, cat}},                      // the two would not fit the box
        {130, cats(5) + stop + cat, {cats(5) + stop, cat}},         // a full stop stays where it ends
        {125, cats(6) + "a", {cats(6), "a"}},                       // a Latin letter is no CJK character
        {50, "abcdefghijk", {"abcde", "fghij", "k"}},
    };
    for (const Case& c : cases) {
        engine::RectTransform::of(text->gameObject())->setSizeDelta({c.width, 200});
        text->setText(c.shown);
        EXPECT_EQ(text->lines(), c.lines) << c.shown << " in " << c.width;
    }
}

TEST_F(TextTest, AnotherMeasurerReplacesTheBuiltInOne) {
    struct Wide : engine::TextMeasurer {
        float advance(char32_t, int size, engine::FontStyle) const override { return static_cast<float>(size); }
        float lineHeight(int size) const override { return static_cast<float>(size) * 2; }
    };
    Text::setMeasurer(std::make_shared<Wide>());
    text->setText("ab");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 40);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 40);
    Text::setMeasurer(nullptr);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 20);
}

} // namespace
