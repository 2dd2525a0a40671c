// Broken templates fail with a message naming the file, the line and the node path.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine_fixture.h"

using engine::GameObject;
using engine::LogCapture;
using engine::Resources;

namespace {

// Takes its target from a node path in the template. The callback stores the object found, and a
// path that leads nowhere fails the whole instance, as the Prefab/linker case shows.
class Linker : public engine::Component {
public:
    GameObject* target = nullptr;
    void configure(const engine::TemplateNode& node) override {
        node.link("target", [this](GameObject* g) { target = g; });
    }
};

class TemplateErrorTest : public test::EngineTest {
protected:
    void SetUp() override {
        // This override replaces the fixture's own SetUp, so it has to call it, or the world would
        // not be reset nor the template root set.
        EngineTest::SetUp();
        engine::ComponentRegistry::add<Linker>("Linker");
    }
};

// A template path and the pieces of text that its error output must contain, in any order.
struct BadTemplate {
    const char* path;
    std::vector<std::string> fragments;
};

class BadTemplateTest : public TemplateErrorTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplateTest, FailsWithFileLineAndPath) {
    LogCapture logs;
    GameObject* o = Resources::instantiate(GetParam().path);
    EXPECT_EQ(o, nullptr);
    ASSERT_GE(logs.count(engine::LogLevel::Error), 1u);
    std::string all;
    // All records are joined first, so the fragments may be spread over several messages.
    for (auto& r : logs.records()) all += r.text + "\n";
    for (auto& f : GetParam().fragments) EXPECT_NE(all.find(f), std::string::npos) << f << " not in:\n" << all;
    EXPECT_TRUE(engine::Engine::roots().empty()); // nothing of it remains
    EXPECT_TRUE(test::journal().empty());         // and no hook ran
}

// The rows cover bad XML, an unknown component type, a link to a missing node and a missing file.
// A path that climbs out of the root gets the same answer as a file that is not there.
INSTANTIATE_TEST_SUITE_P(
    Templates, BadTemplateTest,
    ::testing::Values(BadTemplate{"Prefab/broken_syntax", {"broken_syntax.xml:4:", "template error"}},
                      BadTemplate{"Prefab/unknown_type",
                                  {"unknown_type.xml:3: Unknown(Clone)/child", "unknown component type 'NoSuchWidget'"}},
                      BadTemplate{"Prefab/linker", {"linker.xml:2: Linker(Clone)", "missing node path 'bg/missing'"}},
                      BadTemplate{"Prefab/not_there", {"missing template 'Prefab/not_there'"}},
                      BadTemplate{"../outside", {"missing template '../outside'"}}));

// Does nothing; it is a second type, so that the casts below can tell which entry the registry
// picked.
class Marker : public engine::Component {};

// A family's table is read where it lies; a type added one by one is found
// before every table, and an earlier table's type before a later one's.
TEST(ComponentRegistryTest, TypesAddedOneByOneStandBeforeTheTables) {
    // The tables are static because the registry goes on reading them in place after this test has
    // returned.
    static constexpr engine::ComponentType kFirst[] = {{"ProbeA", engine::makeComponent<Linker>},
                                                       {"ProbeB", engine::makeComponent<Marker>}};
    static constexpr engine::ComponentType kLater[] = {{"ProbeB", engine::makeComponent<Linker>},
                                                       {"ProbeC", engine::makeComponent<Linker>}};
    engine::ComponentRegistry::add(kFirst);
    // "ProbeB" is in both tables, and the Marker of the earlier one has to win over the Linker
    // here.
    engine::ComponentRegistry::add(kLater);
    // "ProbeC" is already in a table as a Linker; the single entry takes its place although it was
    // added last.
    engine::ComponentRegistry::add<Marker>("ProbeC");
    EXPECT_NE(dynamic_cast<Linker*>(engine::ComponentRegistry::create("ProbeA").get()), nullptr);
    EXPECT_NE(dynamic_cast<Marker*>(engine::ComponentRegistry::create("ProbeB").get()), nullptr);
    EXPECT_NE(dynamic_cast<Marker*>(engine::ComponentRegistry::create("ProbeC").get()), nullptr);
    EXPECT_TRUE(engine::ComponentRegistry::has("ProbeB"));
    // Names are matched whole, so the common beginning of the registered names is not found.
    EXPECT_FALSE(engine::ComponentRegistry::has("Probe"));
    // An unknown name gives a null pointer.
    EXPECT_EQ(engine::ComponentRegistry::create("ProbeD"), nullptr);
}

TEST_F(TemplateErrorTest, RequireNamesTheTemplateOfAMissingNode) {
    GameObject* panel = Resources::instantiate("Prefab/panel");
    // Capturing starts after the panel is built, so only what require() reports is seen.
    LogCapture logs;
    EXPECT_EQ(panel->require("bg/btn_y"), nullptr);
    // The message names the object searched from and its template, so the error can be traced to a
    // file although the node was asked for by code.
    EXPECT_TRUE(logs.contains("missing node 'bg/btn_y' under 'Panel(Clone)' in template"));
    EXPECT_TRUE(logs.contains("panel.xml"));
    EXPECT_NE(panel->require("bg/btn_x"), nullptr);
}

TEST_F(TemplateErrorTest, BadAttributeValueIsReported) {
    // A bad number in a transform fails the whole instantiation.
    engine::LogCapture logs;
    pugi::xml_document doc;
    // The bad transform stands on the second line of the text, which is why the message says
    // "inline.xml:2". Its "zz" is no number, so the position counts as unreadable and is not taken
    // as a partial one.
    std::string text = "<object name=\"x\">\n<transform pos=\"1,zz\"/>\n</object>";
    doc.load_string(text.c_str());
    EXPECT_EQ(engine::TemplateInstancer::instantiate(doc, "inline.xml", text, nullptr, true), nullptr);
    EXPECT_TRUE(logs.contains("inline.xml:2: x(Clone)"));
    EXPECT_TRUE(logs.contains("'pos' is not two or three numbers"));
}

} // namespace
