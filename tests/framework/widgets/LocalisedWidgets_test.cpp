// Texts bound to message keys, pictures that follow the language, and the
// extra events of buttons and scroll areas.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "framework/widgets/CustomButton.h"
#include "framework/widgets/CustomImage.h"
#include "framework/widgets/CustomScrollRect.h"
#include "framework/widgets/CustomText.h"
#include "framework/widgets/TextKey.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
using zorv::UI::CustomImage;
using zorv::UI::CustomText;
using zorv::UI::TextKey;

namespace {

// Records the named messages a template's listeners send.
class Listener : public engine::Component {
public:
    std::vector<std::string> heard;
    void onCreate() override {
        // The strings must match the message names btn_hold sends, or nothing is recorded. Both go
        // into one list, so a test can check their order as well as their number.
        registerMethod("down", [this] { heard.push_back("down"); });
        registerMethod("up", [this] { heard.push_back("up"); });
    }
};

class LocalisedWidgets : public test::ScreenTest {
protected:
    // The messages go in before any template is instantiated, because a label looks its key up in
    // its start hook, which runs in the first driver.step().
    void SetUp() override {
        ScreenTest::SetUp();
        BaseData::m_msg.insert("key_shop", "商店");
        BaseData::m_msg.insert("key_close", "关闭");
    }
};

TEST_F(LocalisedWidgets, ATextShowsItsKeysMessageAtStart) {
    GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
    ASSERT_NE(root, nullptr);
    auto* title = root->find("title")->getComponent<CustomText>();
    EXPECT_EQ(title->text(), "template text"); // the start hook applies the key
    driver.step();
    EXPECT_EQ(title->text(), "商店");
}

// Three ways a screen can treat a label between instantiating it and its first step. The start
// hook applies the label's key in each of them, so only a change of key, not a change of words,
// survives the start.
TEST_F(LocalisedWidgets, WordsAScreenSetBeforeTheStartGiveWayToTheKeyWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(CustomText&)> before; // what the screen does before the label starts
        std::string shown;
        bool warned;
    };
    // The title's key is key_shop. Setting words leaves that key in place, so the start puts 商店
    // over "One more" and warns. Switching to key_close changes the remembered key, so the start
    // shows 关闭 with nothing to warn about. An untouched label still holds the template's own text,
    // and replacing that is no cause for a warning.
    const std::vector<Case> cases = {
        {"words set", [](CustomText& t) { t.setText("One more"); }, "商店", true},
        {"key switched", [](CustomText& t) { t.flushTextKey("key_close"); }, "关闭", false},
        {"nothing", [](CustomText&) {}, "商店", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the first case's warning out of the two that expect
        // none.
        engine::LogCapture log;
        GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
        ASSERT_NE(root, nullptr);
        auto* title = root->find("title")->getComponent<CustomText>();
        c.before(*title);
        driver.step();
        EXPECT_EQ(title->text(), c.shown);
        EXPECT_EQ(log.contains("title->CustomText start put its key's \"商店\" over the screen's \"One more\""),
                  c.warned);
        GameObject::destroy(root);
        driver.step();
    }
}

// SetUp did insert key_shop, so the refusal comes from the label's unset preview language and not
// from a missing message. The label then keeps the words it had.
TEST_F(LocalisedWidgets, WithoutAPreviewLanguageEveryKeyIsRefused) {
    engine::LogCapture log;
    GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
    driver.step();
    auto* unset = root->find("unset")->getComponent<CustomText>();
    EXPECT_EQ(unset->text(), "kept");
    EXPECT_TRUE(log.contains("unset->CustomText flushTextKey not found the textKey:key_shop"));
}

// A label added in code has no key of its own, so its start hook looks up the name
// TextKey_Idx_none, finds no message and leaves the text alone. The count of 1 also fails if the
// warning is repeated.
TEST_F(LocalisedWidgets, ATextMadeInCodeKeepsItsTextAndWarns) {
    engine::LogCapture log;
    GameObject* o = GameObject::create("label");
    auto* text = o->addComponent<CustomText>();
    text->setText("hello");
    driver.step();
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(log.count("label->CustomText flushTextKey not found the textKey:TextKey_Idx_none"), 1u);
}

TEST_F(LocalisedWidgets, FlushTextKeyRemembersOnlyKeysItFound) {
    GameObject* o = GameObject::create("label");
    auto* text = o->addComponent<CustomText>();
    // Without a preview language even a known key is refused, so this has to come before the first
    // flushTextKey. No frame is stepped here: the calls change the text at once.
    text->m_previewLanguage = res_Location_en;
    text->flushTextKey("key_close");
    EXPECT_EQ(text->m_msgTextKey, "key_close");
    EXPECT_EQ(text->text(), "关闭");
    // The capture begins after the successful call, so the single warning belongs to key_missing.
    // The failed lookup must leave both the key and the text as key_close set them.
    engine::LogCapture log;
    text->flushTextKey("key_missing");
    EXPECT_EQ(text->m_msgTextKey, "key_close");
    EXPECT_EQ(text->text(), "关闭");
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

struct LanguageCase {
    const char* path;
    res_Location from, to;
    const char* want;
};

class LocalisedPath : public ::testing::TestWithParam<LanguageCase> {};

// A language code is replaced only as a whole segment with a slash on both sides, and at each
// place it occurs: ui/en/sub/en/x becomes ui/cht/sub/cht/x. In ui/common/en_logo it is just part
// of a name, and in en/start no slash precedes it, so both paths stay as they are.
TEST_P(LocalisedPath, ReplacesTheLanguageSegment) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(CustomImage::localisedPath(c.path, c.from, c.to), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LocalisedPath,
    ::testing::Values(LanguageCase{"ui/en/btn_start", res_Location_en, res_Location_ch, "ui/ch/btn_start"},
                      LanguageCase{"ui/en/sub/en/x", res_Location_en, res_Location_cht, "ui/cht/sub/cht/x"},
                      LanguageCase{"ui/common/en_logo", res_Location_en, res_Location_ch, "ui/common/en_logo"},
                      LanguageCase{"ui/ch/a", res_Location_ch, res_Location_ch, "ui/ch/a"},
                      LanguageCase{"en/start", res_Location_en, res_Location_ch, "en/start"}));

TEST_F(LocalisedWidgets, AnImageLoadsTheSpriteOfTheCurrentLanguage) {
    // The language has to be set before instantiating, since the image picks its sprite during
    // that call: the checks below run without a step.
    GameBaseConfig::m_curLanguage = res_Location_ch;
    GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
    auto* flag = root->find("flag")->getComponent<CustomImage>();
    ASSERT_NE(flag->sprite(), nullptr);
    EXPECT_EQ(flag->spritePath(), "ui/ch/flag");
    EXPECT_EQ(flag->rectTransform().sizeDelta(), (engine::Vec2{96, 64})); // the ch picture's native size
}

// With the same language on both sides the path comes through unchanged. The size still depends on
// the picture loaded: 64 x 64 here, against 96 x 64 for the ch one.
TEST_F(LocalisedWidgets, AnImageInItsOwnLanguageKeepsThePathAndTakesItsSize) {
    GameBaseConfig::m_curLanguage = res_Location_en;
    GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
    auto* flag = root->find("flag")->getComponent<CustomImage>();
    EXPECT_EQ(flag->spritePath(), "ui/en/flag");
    EXPECT_EQ(flag->rectTransform().sizeDelta(), (engine::Vec2{64, 64}));
}

// A picture missing for the current language gives an image without a sprite. It does not fall
// back to the en picture, and it stays silent in the log.
TEST_F(LocalisedWidgets, AMissingSpriteLeavesNoneAndLogsNothing) {
    GameBaseConfig::m_curLanguage = res_Location_cht; // no ui/cht folder
    engine::LogCapture log;
    GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
    auto* flag = root->find("flag")->getComponent<CustomImage>();
    EXPECT_EQ(flag->sprite(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0u);
}

TEST_F(LocalisedWidgets, AButtonTellsDownAndUpAroundItsClick) {
    eventSystem();
    GameObject* root = engine::Resources::instantiate("Prefab/ui/LocalisedWidgets");
    GameObject* hold = root->find("btn_hold");
    // The listener sits on the button's own object, which is where the named messages arrive.
    auto* listener = hold->addComponent<Listener>();
    auto* button = hold->getComponent<zorv::UI::CustomButton>();
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    int downs = 0;
    button->onPointDown.addListener([&] {
        ++downs;
        EXPECT_TRUE(button->isPointerDown()); // after the toolkit's own press handling
    });
    // Press and release are at the same point on the button, with a step after each so that the
    // event system handles them in separate frames. After the first step only "down" may have been
    // heard.
    engine::Input::pressFinger(0, {360, 440});
    driver.step();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"down"});
    EXPECT_EQ(downs, 1);
    engine::Input::releaseFinger(0, {360, 440});
    driver.step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LocalisedWidgets, AScrollAreaTellsWhereADragBeganAndEnded) {
    eventSystem();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    GameObject* area = GameObject::create("area", canvas);
    engine::RectTransform::of(*area)->setSizeDelta({400, 400});
    area->addComponent<engine::Image>();
    GameObject* content = GameObject::create("content", area);
    // The content is 1000 high in a 400 high area, which leaves room to scroll vertically. The
    // area is centred on screen at (360, 640) and spans y 440 to 840, so the touches at 600, 650
    // and 700 all fall inside it.
    engine::RectTransform::of(*content)->setSizeDelta({400, 1000});
    auto* scroll = area->addComponent<zorv::UI::CustomScrollRect>();
    scroll->setContent(engine::RectTransform::of(*content));
    std::vector<engine::Vec2> starts, ends;
    // A listener here still sees the scroll area as not dragging, so it can act before the drag
    // takes hold.
    scroll->OnStartDragHandler.addListener([&](engine::Vec2 p) {
        starts.push_back(p);
        EXPECT_FALSE(scroll->dragging()); // before the scroll area's own handling
    });
    scroll->OnEndDragHandler.addListener([&](engine::Vec2 p) { ends.push_back(p); });
    engine::Input::pressFinger(0, {360, 600});
    driver.step();
    engine::Input::moveFinger(0, {360, 650});
    driver.step();
    engine::Input::moveFinger(0, {360, 700});
    driver.step();
    engine::Input::releaseFinger(0, {360, 700});
    driver.step();
    // Two moves belong to one drag, so each event is expected exactly once, and the end event
    // carries the point of release.
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], (engine::Vec2{360, 700}));
}

// The enum's member names double as keys into the message table, so renaming a member also changes
// the message it finds.
TEST(TextKey, MemberNamesAreTheMessageKeys) {
    EXPECT_EQ(TextKey::name(TextKey::TextKey_Idx_none), "TextKey_Idx_none");
    EXPECT_EQ(TextKey::name(TextKey::test), "test");
    EXPECT_EQ(TextKey::name(TextKey::key_guanbi), "key_guanbi");
    // The flying-bonus dialog's titles.
    EXPECT_EQ(TextKey::name(static_cast<TextKey::TextKey_Idx>(19)), "key_get_free_gold");
    // These checks go by number, so inserting or removing a member ahead of them shifts the names
    // and fails here.
    EXPECT_EQ(TextKey::name(static_cast<TextKey::TextKey_Idx>(20)), "key_get_free_love");
    EXPECT_EQ(TextKey::name(static_cast<TextKey::TextKey_Idx>(21)), "key_get_free_prop");
    EXPECT_EQ(TextKey::name(TextKey::key_empty), "key_empty");
    EXPECT_EQ(TextKey::key_empty, 98);
    // 99 lies just past key_empty at 98; a value without a member gives an empty name.
    EXPECT_EQ(TextKey::name(static_cast<TextKey::TextKey_Idx>(99)), "");
}

} // namespace
