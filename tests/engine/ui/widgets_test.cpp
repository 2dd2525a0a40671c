// Toggles, sliders, input fields, pictures and widgets built from templates.
#include <gtest/gtest.h>

#include <any>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/template.h"
#include "engine/ui/input_field.h"
#include "engine/ui/outline.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::Image;
using engine::Input;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Shared scene for the widget tests: an event system and one canvas, under which each test builds
// what it needs. Positions passed to widget() count from the canvas centre, so tapping kCentre
// plus the same offset lands on the widget.
class WidgetsTest : public test::UiTest {
protected:
    GameObject* root = nullptr;
    // The base fixture has to be set up first, since the event system and the canvas are made with
    // its helpers.
    void SetUp() override {
        UiTest::SetUp();
        eventSystem();
        root = canvas("Canvas");
    }
    // Builds an 80 x 80 toggle with a 40 x 40 check picture as its graphic. The group is given
    // last, when the toggle is already on and its graphic linked, so joining is what makes it
    // compete with the group's other toggles.
    engine::Toggle* toggle(const char* name, Vec2 pos, engine::ToggleGroup* group) {
        GameObject* o = widget(root, name, pos, {80, 80});
        o->addComponent<Image>();
        auto* t = o->addComponent<engine::Toggle>();
        GameObject* check = widget(o, "check", {0, 0}, {40, 40});
        t->setGraphic(check->addComponent<Image>());
        t->setGroup(group);
        return t;
    }
};

TEST_F(WidgetsTest, TogglesInAGroupTurnEachOtherOff) {
    auto* group = GameObject::create("group", root)->addComponent<engine::ToggleGroup>();
    auto* a = toggle("a", {-100, 0}, group);
    auto* b = toggle("b", {100, 0}, group);
    EXPECT_FALSE(a->isOn()); // toggles start on: the newer one turned the older off
    EXPECT_TRUE(b->isOn());
    // The listeners are added after both toggles exist, so the switch-off that b's arrival caused
    // in a is not among the events heard.
    std::vector<std::string> heard;
    a->onValueChanged().addListener([&](bool on) { heard.push_back(std::string("a ") + (on ? "on" : "off")); });
    b->onValueChanged().addListener([&](bool on) { heard.push_back(std::string("b ") + (on ? "on" : "off")); });
    // Toggle a spans x from -140 to -60 and b from 60 to 140, so this tap can reach a alone.
    tap(kCentre + Vec2{-100, 0});
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(b->graphic()->enabled());
    EXPECT_TRUE(a->graphic()->enabled());
    // The order matters: the toggle that loses reports its change before the one that was tapped.
    EXPECT_EQ(heard, (std::vector<std::string>{"b off", "a on"}));
    tap(kCentre + Vec2{-100, 0}); // the group keeps one on
    EXPECT_TRUE(a->isOn());
    // With switching off allowed, the same tap that was refused above leaves the group with no
    // toggle on.
    group->setAllowSwitchOff(true);
    tap(kCentre + Vec2{-100, 0});
    EXPECT_FALSE(a->isOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerAtOnceAndKeepsWholeNumbers) {
    GameObject* o = widget(root, "slider", {0, 0}, {200, 20});
    o->addComponent<Image>();
    auto* s = o->addComponent<engine::Slider>();
    GameObject* area = widget(o, "fillArea", {0, 0}, {200, 20});
    // The fill has no size of its own, so its width comes only from the anchors the slider sets:
    // the full area at the maximum, nothing at the minimum.
    GameObject* fill = widget(area, "fill", {0, 0}, {0, 0});
    s->setFillRect(RectTransform::of(*fill));
    s->setMaxValue(10);
    s->setWholeNumbers(true);
    std::vector<float> values;
    s->onValueChanged().addListener([&](float v) { values.push_back(v); });
    // The slider spans x from -100 to 100, so -50 is (100 - 50) / 200 = 0.25 of the way, or 2.5 on
    // the scale of 0 to 10. The press alone sets the value, with no move needed.
    Input::pressFinger(0, kCentre + Vec2{-50, 0}); // a quarter along
    driver.step();
    EXPECT_EQ(s->value(), 3); // 2.5 rounds up
    // 195 / 200 of the way gives 9.75, which rounds to 10.
    Input::moveFinger(0, kCentre + Vec2{95, 0}); // dragging follows without a threshold
    driver.step();
    EXPECT_EQ(s->value(), 10);
    Input::releaseFinger(0, kCentre + Vec2{95, 0});
    driver.step();
    // Two events for three inputs: releasing at the place of the last move changes nothing and so
    // reports nothing.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(RectTransform::of(*fill)->anchorMax().x, 1);
    // A value set from code is held to the range too: -4 becomes the minimum, 0, and the fill
    // shrinks to nothing.
    s->setValue(-4);
    EXPECT_EQ(s->value(), 0);
    EXPECT_FLOAT_EQ(RectTransform::of(*fill)->rect().width, 0);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocusedAndEndsOnReturn) {
    GameObject* o = widget(root, "input", {0, 0}, {300, 60});
    o->addComponent<Image>();
    auto* field = o->addComponent<engine::InputField>();
    GameObject* label = widget(o, "Text", {0, 0}, {300, 60});
    field->setTextComponent(label->addComponent<engine::Text>());
    GameObject* hint = widget(o, "Placeholder", {0, 0}, {300, 60});
    field->setPlaceholder(hint->addComponent<engine::Text>());
    field->setCharacterLimit(6);
    field->setContentType(engine::ContentType::Alphanumeric);
    std::string ended;
    field->onEndEdit().addListener([&](const std::string& t) { ended = t; });

    // This step uses up the typed text while no field has the focus. It must be lost, not kept
    // back for the field that is focused next.
    Input::typeText("ignored");
    driver.step();
    EXPECT_EQ(field->text(), "");
    tap(kCentre);
    EXPECT_TRUE(field->isFocused());
    // Characters are taken one by one: the dash and the angle brackets are dropped, "abcdef" fills
    // the limit of six, the backspace removes the f and makes room for the g, and "hij" no longer
    // fits.
    Input::typeText("ab-c<d>ef\bghij");
    driver.step();
    EXPECT_EQ(field->text(), "abcdeg"); // filtered, one erased, cut at six
    EXPECT_EQ(field->textComponent()->text(), "abcdeg");
    EXPECT_FALSE(field->placeholder()->enabled());
    // The line break ends the edit and does not become part of the text.
    Input::typeText("\n");
    driver.step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "abcdeg");
}

TEST_F(WidgetsTest, TapElsewhereEndsTheEdit) {
    GameObject* o = widget(root, "input", {0, 0}, {300, 60});
    o->addComponent<Image>();
    auto* field = o->addComponent<engine::InputField>();
    int ends = 0;
    field->onEndEdit().addListener([&](const std::string&) { ++ends; });
    tap(kCentre);
    ASSERT_TRUE(field->isFocused());
    // This point near the screen's corner lies far outside the 300 x 60 field at the centre, and
    // no other widget is there. Losing the focus must report the end of the edit exactly once.
    tap({20, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
}

// One row of the fill test. The meaning of origin depends on the method: 0 is the left edge for a
// horizontal fill, while 1 is the top edge for a vertical one. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct FillCase {
    const char* name;
    engine::FillMethod method;
    int origin;
    float amount;
    float area; // of a 100 x 100 picture
};

// Sums the triangles' areas, each half the absolute cross product of two sides, so the winding
// does not matter. The corners (0, 0), (100, 0) and (0, 100) give 100 * 100 / 2 = 5000.
// Overlapping triangles count twice, so a mesh that covers a part twice shows up as too large an
// area.
float meshArea(const engine::UiMesh& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 p = m.vertices[static_cast<std::size_t>(m.indices[i])].position;
        Vec2 q = m.vertices[static_cast<std::size_t>(m.indices[i + 1])].position;
        Vec2 r = m.vertices[static_cast<std::size_t>(m.indices[i + 2])].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// The radial cases stop where the share of the sweep equals the share of the area. An eighth of a
// turn from the middle of a side reaches a corner and covers a triangle with two sides of 50, so
// 1250. At half that angle the triangle would cover about 518, not 625, so a new radial row needs
// its area worked out, not just amount times 10000.
const FillCase kFills[] = {
    {"horizontalLeft", engine::FillMethod::Horizontal, 0, 0.3f, 3000},
    {"verticalTop", engine::FillMethod::Vertical, 1, 0.25f, 2500},
    {"radial360Half", engine::FillMethod::Radial360, 0, 0.5f, 5000},
    {"radial360Eighth", engine::FillMethod::Radial360, 2, 0.125f, 1250},
    {"radial360Full", engine::FillMethod::Radial360, 0, 1, 10000},
    {"radial180Half", engine::FillMethod::Radial180, 0, 0.5f, 5000},
    {"radial90Half", engine::FillMethod::Radial90, 0, 0.5f, 5000},
    {"empty", engine::FillMethod::Radial360, 0, 0, 0},
};

class ImageFill : public WidgetsTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, FillCoversItsShareOfThePicture) {
    Image* img = widget(root, "img", {0, 0}, {100, 100})->addComponent<Image>();
    img->setType(engine::ImageType::Filled);
    img->setFillMethod(GetParam().method);
    img->setFillOrigin(GetParam().origin);
    img->setFillAmount(GetParam().amount);
    // The tolerance of half a square unit in 10000 leaves room for float rounding, not for a
    // missing triangle.
    EXPECT_NEAR(meshArea(img->mesh()), GetParam().area, 0.5f);
}

// The row's name replaces the default number, so a failure reads as
// FillCoversItsShareOfThePicture/radial90Half.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFill, ::testing::ValuesIn(kFills),
                         [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

// The area alone cannot tell which side is filled, so this test looks at the position. The picture
// spans x from -50 to 50, and a fifth of it from the right begins at 50 - 20 = 30.
TEST_F(WidgetsTest, HorizontalFillFromTheRightStartsAtTheRightEdge) {
    Image* img = widget(root, "img", {0, 0}, {100, 100})->addComponent<Image>();
    img->setType(engine::ImageType::Filled);
    img->setFillMethod(engine::FillMethod::Horizontal);
    img->setFillOrigin(1);
    img->setFillAmount(0.2f);
    // The start value lies beyond any vertex, so an empty mesh fails the check as well.
    float minX = 1e9f;
    for (auto& v : img->mesh().vertices) minX = std::min(minX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 30);
}

// A dimming layer with a hole: hits outside the hole stop here, inside pass on.
class HoleMask : public Image {
public:
    // In the mask's own coordinates, where this is a 100 x 100 square around the origin.
    engine::Rect hole{-50, -50, 100, 100};
    bool hitTest(Vec2 screen, const engine::Camera* cam) const override {
        Vec2 local;
        // A point that cannot be mapped onto the mask's plane counts as no hit, so the touch goes
        // on to what lies below.
        if (!rectTransform().screenPointToLocal(screen, cam, local)) return false;
        return !hole.contains(local);
    }

protected:
    // Draws two bands across the full width, one from the hole's top edge up and one from its
    // bottom edge down. For the 720 x 1280 mask of the test they run from y = 50 to 640 and from
    // -640 to -50.
    void populateMesh(engine::UiMesh& mesh) const override {
        engine::Rect r = rectTransform().rect();
        mesh.addQuad({r.x, hole.y + hole.height}, {r.x + r.width, r.y + r.height}, vertexColor());
        mesh.addQuad({r.x, r.y}, {r.x + r.width, hole.y}, vertexColor());
    }
};

TEST_F(WidgetsTest, CustomHitTestAndMeshLetTouchesThroughAHole) {
    int clicks = 0, outside = 0;
    button(root, "target", {0, 0}, clicks);
    button(root, "other", {0, 200}, outside);
    // Added after the buttons, the mask lies over both of them and is asked first. The target at
    // the centre is inside the hole, while the other button, 200 units up, is not.
    GameObject* mask = widget(root, "mask", {0, 0}, {720, 1280});
    auto* m = mask->addComponent<HoleMask>();
    m->setColor({0, 0, 0, 0.74f});
    tap(kCentre);
    tap(kCentre + Vec2{0, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(outside, 0);
    // Two quads with four corners each.
    EXPECT_EQ(m->mesh().vertices.size(), 8u);
    EXPECT_EQ(m->mesh().vertices[0].color, (engine::Color{0, 0, 0, 0.74f}));
    // The version lets a user of the mesh notice a change without comparing vertices. Only the
    // fact that it differs is checked, not by how much.
    std::uint64_t v = m->version();
    m->setVerticesDirty();
    EXPECT_NE(m->version(), v);
}

// Records the calls that reach it by method name, which is how a template's listeners are bound to
// a component.
class Receiver : public engine::Component {
public:
    std::vector<std::string> heard;
    void onCreate() override {
        registerMethod("keyExit", [this] { heard.push_back("exit"); });
        registerMethod("toggled", [this](const std::any& a) {
            // any_cast throws unless the argument holds exactly a bool, so this also checks the
            // type the toggle passes on.
            heard.push_back(std::string("toggled ") + (std::any_cast<bool>(a) ? "on" : "off"));
        });
    }
};

TEST_F(WidgetsTest, TemplateBuildsWidgetsWithLinksAndListeners) {
    // The test never adds a Receiver itself: the template creates it by this name, so the type
    // must be registered before the template is instantiated.
    engine::ComponentRegistry::add<Receiver>("Receiver");
    GameObject* dialog = engine::Resources::instantiate("Prefab/ui/dialog");
    ASSERT_NE(dialog, nullptr);
    auto* text = dialog->find("txt_title")->getComponent<engine::Text>();
    EXPECT_EQ(text->plainText(), "Hello cat");
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
    auto* panel = dialog->find("Panel");
    EXPECT_FLOAT_EQ(panel->getComponent<Image>()->color().a, 0.5f);
    EXPECT_EQ(RectTransform::of(*panel)->rect().width, 720);

    tap({700, 1260}); // the close button in the top-right corner
    // One tap reports "on", so the template's toggle starts off, unlike those made in code, which
    // start on.
    tap(kCentre + Vec2{0, -200});
    EXPECT_EQ(panel->getComponent<Receiver>()->heard, (std::vector<std::string>{"exit", "toggled on"}));
    EXPECT_TRUE(dialog->find("toggle/check")->getComponent<Image>()->enabled());
}

} // namespace

namespace {

TEST_F(WidgetsTest, UnknownSettingNameFailsTheTemplateAndListsTheNames) {
    engine::LogCapture logs;
    pugi::xml_document doc;
    std::string text = "<object name=\"x\">\n<Image type=\"stretched\"/>\n</object>";
    doc.load_string(text.c_str());
    EXPECT_EQ(engine::TemplateInstancer::instantiate(doc, "inline.xml", text, nullptr, true), nullptr);
    EXPECT_TRUE(logs.contains("inline.xml:2"));
    EXPECT_TRUE(logs.contains("type must be one of simple, sliced, tiled, filled, not 'stretched'"));
}

} // namespace

namespace {

// An outline's colour and width come from its element; the width is two
// units unless given.
TEST_F(WidgetsTest, ATemplateOutlineTakesItsColourAndWidth) {
    struct Case {
        const char* attributes;
        float width;
    };
    // Without a width the outline gets 2, a given width is taken as it is, and a negative one is
    // raised to 0.
    const std::vector<Case> cases = {
        {"color=\"#5a3214\"", 2},
        {"color=\"#5a3214\" width=\"3\"", 3},
        {"color=\"#5a3214\" width=\"-1\"", 0},
    };
    for (const Case& c : cases) {
        // Adds the attributes to any failure message, since all cases share the same checks.
        SCOPED_TRACE(c.attributes);
        pugi::xml_document doc;
        const std::string text = std::string("<object name=\"x\"><Text text=\"Spin\"/><Outline ") + c.attributes +
                                 "/></object>";
        doc.load_string(text.c_str());
        GameObject* o = engine::TemplateInstancer::instantiate(doc, "inline.xml", text, nullptr, true);
        ASSERT_NE(o, nullptr);
        const auto* edge = o->getComponent<engine::Outline>();
        ASSERT_NE(edge, nullptr);
        EXPECT_FLOAT_EQ(edge->width(), c.width);
        // 0x5a is 90, so red is about 0.353 on the scale of 0 to 1.
        EXPECT_NEAR(edge->color().r, 0x5a / 255.0f, 0.01f);
    }
}

} // namespace
