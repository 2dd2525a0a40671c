// The order of the hooks, which every screen and manager leans on.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine_fixture.h"
#include "tests/engine/services/temp_folder.h"

using engine::GameObject;
using engine::Handle;
using engine::Resources;
using test::journal;
using test::Recorder;

namespace {

class LifecycleTest : public test::EngineTest {};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreateRunsInsideInstantiateInTreeOrder) {
    GameObject* panel = Resources::instantiate("Prefab/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel(Clone)");
    // Code after instantiate sees every active component created; the inactive one waits.
    EXPECT_EQ(journal(), (Lines{"create panel", "create bg", "create btn"}));
    EXPECT_TRUE(panel->getComponent<Recorder>()->created());
    EXPECT_FALSE(panel->find("hidden")->getComponent<Recorder>()->created());
}

// All starts of a frame come before its first update, so a component can count on the others built
// with it having started by the time it updates.
TEST_F(LifecycleTest, StartRunsOnNextFrameBeforeAnyUpdate) {
    Resources::instantiate("Prefab/panel");
    journal().clear();
    driver.step();
    EXPECT_EQ(journal(), (Lines{"start panel", "start bg", "start btn", "update panel", "update bg", "update btn"}));
    journal().clear();
    driver.step();
    EXPECT_EQ(journal(), (Lines{"update panel", "update bg", "update btn"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesAndStartsWhenFirstActive) {
    GameObject* panel = Resources::instantiate("Prefab/panel");
    driver.step();
    journal().clear();
    panel->find("hidden")->setActive(true);
    // Activation runs onCreate inside the call, while onStart still waits for the next step.
    EXPECT_EQ(journal(), (Lines{"create hidden"}));
    journal().clear();
    driver.step();
    // Only the first line is checked: the late start has to come before the updates of the objects
    // already running.
    EXPECT_EQ(journal().front(), "start hidden");
}

class Spawner : public engine::Component {
public:
    bool spawned = false;
    void onUpdate(float) override {
        if (spawned) return;
        spawned = true;
        // The object is also named "late", so the create line, written before the label is set,
        // reads the same as the later ones.
        GameObject::create("late")->addComponent<Recorder>()->label = "late";
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateFirstUpdatesNextFrame) {
    GameObject::create("spawner")->addComponent<Spawner>();
    driver.step(); // spawner starts and updates, creating "late"
    auto& j = journal();
    // The first step is only checked for the missing update; the second shows start and update
    // together.
    EXPECT_EQ(std::count(j.begin(), j.end(), "update late"), 0);
    journal().clear();
    driver.step();
    EXPECT_EQ(journal(), (Lines{"start late", "update late"}));
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectCreatesAtOnce) {
    GameObject* o = GameObject::create("o");
    auto* r = o->addComponent<Recorder>();
    r->label = "added";
    // The label was set after onCreate ran, so the hook saw the object name.
    EXPECT_EQ(journal(), (Lines{"create o"}));
}

TEST_F(LifecycleTest, DestroyDetachesAtOnceAndHooksRunAtEndOfFrame) {
    GameObject* panel = Resources::instantiate("Prefab/panel");
    driver.step();
    // Handles notice the destruction at once, for the object and for a component deep below it,
    // whereas the raw panel pointer would not tell.
    Handle<GameObject> handle(panel);
    Handle<Recorder> btn(panel->find("bg/btn_x")->getComponent<Recorder>());
    journal().clear();
    GameObject::destroy(panel);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(btn);
    EXPECT_EQ(GameObject::findGlobal("Panel(Clone)"), nullptr);
    // The hooks are still owed at this point, so the components have to stay in memory until the
    // next step has run them.
    EXPECT_TRUE(journal().empty());
    driver.step();
    // No update after destroy; each created component hears onDestroyed once.
    EXPECT_EQ(journal(), (Lines{"destroyed panel", "destroyed bg", "destroyed btn"}));
}

TEST_F(LifecycleTest, AppPauseReachesEveryLiveComponent) {
    Resources::instantiate("Prefab/panel");
    journal().clear();
    // The call reaches the components directly, without a step, and so even before they have
    // started. The inactive "hidden" is passed over.
    engine::Engine::appPause(true);
    EXPECT_EQ(journal(), (Lines{"pause panel", "pause bg", "pause btn"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysEverythingAndKeepsStatics) {
    static int survivor = 0;
    // This form builds the scene before it returns, so the journal is already filled.
    ASSERT_TRUE(engine::Engine::loadSceneNow("first"));
    EXPECT_EQ(journal(), (Lines{"create camera", "create panel", "create bg", "create btn"}));
    survivor = 7;
    GameObject* camera = GameObject::findGlobal("Main Camera");
    ASSERT_NE(camera, nullptr);
    Handle<GameObject> cam(camera);
    driver.step();
    journal().clear();
    // This form only asks for the change. The old scene still gets its full update in the next
    // step, then is destroyed, and only then is the new one created, as the journal below shows.
    engine::Engine::loadScene("second");
    driver.step();
    EXPECT_FALSE(cam);
    EXPECT_EQ(engine::Engine::roots().size(), 1u);
    EXPECT_EQ(engine::Engine::sceneName(), "second");
    EXPECT_EQ(journal(), (Lines{"update camera", "update panel", "update bg", "update btn", "destroyed camera",
                                "destroyed panel", "destroyed bg", "destroyed btn", "create manager"}));
    EXPECT_EQ(survivor, 7);
}

TEST_F(LifecycleTest, FindByPathDeepAndGlobal) {
    GameObject* panel = Resources::instantiate("Prefab/panel");
    // find() follows a path from the object down, findDeep() looks for a bare name at any depth,
    // and findGlobal() searches all active objects by name.
    EXPECT_EQ(panel->find("bg/btn_x")->name(), "btn_x");
    EXPECT_EQ(panel->find("bg/nope"), nullptr);
    EXPECT_EQ(panel->findDeep("btn_x"), panel->find("bg/btn_x"));
    EXPECT_NE(panel->find("hidden"), nullptr); // inactive found by path
    EXPECT_EQ(GameObject::findGlobal("hidden"), nullptr); // but not globally
    EXPECT_EQ(GameObject::findGlobal("btn_x"), panel->find("bg/btn_x"));
}

TEST_F(LifecycleTest, NestedTemplateInlinesAnotherTemplate) {
    GameObject* nested = Resources::instantiate("Prefab/nested");
    ASSERT_NE(nested, nullptr);
    GameObject* slot = nested->find("slot");
    ASSERT_NE(slot, nullptr);
    // The root of the inlined template merges into the slot: the path goes straight from "slot" to
    // "bg", with no panel node between them.
    EXPECT_NE(slot->find("bg/btn_x"), nullptr);
    EXPECT_EQ(slot->transform().localScale(), engine::Vec3(2, 2, 1));
}

// Prefab/outer, whose "slot" inlines Prefab/inner, in a folder of their own.
void writeOuterAndInner(const test::TempFolder& dir) {
    // An output stream does not create folders, so this has to come before the files are written.
    std::filesystem::create_directories(dir.file("Prefab"));
    // The slot stands on the second line of the file, and the "outer.xml:2:" in the expected
    // messages depends on that. Each stream is a temporary, closed at the end of its statement, so
    // the text is on disk before anything reads it.
    std::ofstream(dir.file("Prefab/outer.xml")) << "<object name=\"Outer\">\n  <object name=\"slot\" template=\"Prefab/inner\"/>\n</object>\n";
    std::ofstream(dir.file("Prefab/inner.xml")) << "<object name=\"Inner\"><object name=\"leaf\"/></object>\n";
    Resources::setRoot(dir.path());
}

TEST_F(LifecycleTest, InlinedTemplateIsParsedOnceAndKept) {
    test::TempFolder dir;
    writeOuterAndInner(dir);
    // This first build puts both templates into the cache.
    ASSERT_NE(Resources::instantiate("Prefab/outer"), nullptr);
    // Gone from the disk, the inlined template is still the one read first:
    // a screen built again does not read and parse each part again.
    std::filesystem::remove(dir.file("Prefab/inner.xml"));
    GameObject* again = Resources::instantiate("Prefab/outer");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->find("slot/leaf"), nullptr);
    // A cleared cache reads the folder as it is now.
    Resources::clearCache();
    engine::LogCapture logs;
    // One missing part fails the whole instance; no outer object without its slot content is
    // returned.
    EXPECT_EQ(Resources::instantiate("Prefab/outer"), nullptr);
    EXPECT_TRUE(logs.contains("outer.xml:2: Outer(Clone)/slot: missing template 'Prefab/inner'"));
    // The fixture's TearDown does not restore the root, so the test does it before the temporary
    // folder goes out of use.
    Resources::setRoot(CATRACKS_TEST_DATA);
}

TEST_F(LifecycleTest, InlinedTemplateThatCannotBeReadFailsTheInstance) {
    test::TempFolder dir;
    writeOuterAndInner(dir);
    // The hook answers with an error number to inject, or 0 to let the step go on. Only reading
    // inner.xml fails, so outer.xml loads normally and the error arises while its slot is being
    // filled.
    engine::Files::setReadFaultHook([](const std::string& path, engine::Files::ReadStep step) {
        return step == engine::Files::ReadStep::Read && path.ends_with("inner.xml") ? EIO : 0;
    });
    engine::LogCapture logs;
    EXPECT_EQ(Resources::instantiate("Prefab/outer"), nullptr);
    // The hook is shared by the whole program and would otherwise fail reads in later tests.
    engine::Files::setReadFaultHook(nullptr);
    EXPECT_TRUE(logs.contains("outer.xml:2: Outer(Clone)/slot: cannot read"));
    // The outer object was already under construction when the read failed, and nothing of it may
    // stay in the world.
    EXPECT_TRUE(engine::Engine::roots().empty());
    Resources::setRoot(CATRACKS_TEST_DATA);
}

TEST_F(LifecycleTest, SingleComponentDestroyLeavesObject) {
    GameObject* o = GameObject::create("o");
    auto* r = o->addComponent<Recorder>();
    driver.step();
    journal().clear();
    GameObject::destroy(r);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    driver.step();
    // The component is out of reach at once and gets no further update, but its onDestroyed waits
    // for the end of the frame.
    EXPECT_EQ(journal(), (Lines{"destroyed o"}));
    EXPECT_TRUE(o->alive());
}

} // namespace
