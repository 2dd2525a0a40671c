/*
 * Gives each test a running game in miniature and takes it down again. SetUp replaces process-wide
 * state in the engine and the game, and openDialog then sends a view id through UIManager and its
 * load delegate to ViewLoader, as in play. Nothing moves by itself: a test drives time with frame
 * or wait, acts through tap and type, and reads the result from the node tree, the sound recorder,
 * the simulated host or the fake transport. Since nearly all of that state is static, whatever
 * SetUp changes has to be put back or set afresh for the next test.
 */
#pragma once
// The profile tests' set-up: the player fixture (private folder, preferences,
// simulated host), the shipped templates, message tables and medals, a screen
// manager that opens screens through the game's view loader, a recorder in
// place of the sound card, a main camera source for the music, and a fake
// HTTP transport. Helpers open a dialog, find its nodes and tap its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "engine/application.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/components.h"
#include "engine/template.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/http.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/Settings.h"
#include "framework/platform/SimulatedHost.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/ScreenComponents.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ViewLoader.h"
#include "story/StoryComponents.h"
#include "tests/data/player/PlayerFixture.h"

#include "dialogs/SharedDialogComponents.h"
#include "dialogs/WaringView.h"
#include "story/ActiveCodeView.h"

namespace profiletest {

// The path climbs from the test data folder, which the build passes in as a macro, so it does not
// depend on the working directory.
inline const std::string kAssets = std::string(CATRACKS_TEST_DATA) + "/../../../assets";

class ProfileTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The root must be set before the first asset is loaded, such as the music clip below.
        engine::Resources::setRoot(kAssets);
        engine::Application::setScreenSize(engine::Application::kDesignWidth, engine::Application::kDesignHeight);
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
        // Components are registered by name before any dialog is opened, because templates can
        // only be given components that are known by then.
        engine::registerEngineComponents();
        zorv::UI::registerScreenComponents();
        registerSharedDialogComponents();
        registerStoryComponents();
        engine::ComponentRegistry::add<WaringView>("WaringView"); // the gift code's message after its dialog closed
        // The recorder is installed before the music starts, so that start is recorded too. The
        // pointer does not own the recorder.
        sounds = &engine::Audio::installRecorder();
        zorv::AudioManager::reset();
        engine::GameObject* camera = engine::GameObject::create("Main Camera");
        music = camera->addComponent<engine::AudioSource>();
        music->setClip(engine::Resources::loadAudioClip("audio/bgm01"));
        music->setLoop(true);
        music->play();
        zorv::AudioManager::setDefaultPlayer(music);
        zorv::Settings::reset();
        http = std::make_shared<engine::FakeHttpTransport>();
        engine::Http::setTransport(http);
        GameBaseConfig::m_curLanguage = res_Location_en;
        // A failed ASSERT in SetUp makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMsg(zorv::Common::GameData::m_msgDynDatas, "xmlData/msg_dyn",
                                                        res_Location_en));
        ASSERT_TRUE(zorv::Common::GameLoader::ParserMedalIcon(zorv::Common::GameData::m_medalDatas));
        // The table is static, so it is emptied first and holds only the rows read here.
        BaseData::m_viewDatas = {};
        ASSERT_TRUE(zorv::Common::GameLoader::ParserViewData(BaseData::m_viewDatas)); // the message box
        // The delegate is static and += adds a handler. Without the reset, each test would add
        // LoadView once more and one request would call it several times.
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        zorv::UI::UIManager::m_onViewLoadDelegate += &zorv::UI::ViewLoader::LoadView;
        zorv::UI::UIManager::next_PrefabView = -1;
        engine::GameObject::create("UIManager")->addComponent<zorv::UI::UIManager>();
        // The flag is static, so a test that ended with a request still pending would leave it set
        // for the next one.
        ActiveCodeView::s_requestInFlight = false;
        // This comes last so that a test sees only the host calls it caused itself, not those from
        // the set-up.
        host()->clearCalls();
    }

    void TearDown() override {
        // View loading is cut off first, then the engine's objects go while the transport,
        // settings and audio they may use are still there. The base fixture, set up first, is
        // taken down last.
        zorv::UI::UIManager::m_onViewLoadDelegate = nullptr;
        BaseData::m_viewDatas = {};
        engine::Engine::reset();
        engine::Http::setTransport(nullptr);
        zorv::Settings::reset();
        zorv::AudioManager::reset();
        engine::Audio::setBackend(nullptr);
        GameBaseConfig::m_curLanguage = res_Location_en;
        engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
        PlayerTest::TearDown();
    }

    static void frame() { engine::Engine::tick(1.0f / 60); }
    static void wait(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.01 seconds gives 1.1 and so one frame,
        // while 0.005 gives 0.8 and so none.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
    }
    static zorv::SimulatedHost* host() { return zorv::Common::MobileMethd::simulatedHost(); }

    template <class View>
    static View* openDialog(int viewId) {
        // The cast gives null when no view came back or it is of another class. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value, so the caller may
        // receive null after the failure is noted.
        auto* view = dynamic_cast<View*>(zorv::UI::UIManager::LoadDialg(viewId, nullptr));
        EXPECT_NE(view, nullptr) << "view " << viewId;
        frame();
        return view;
    }
    static bool isOpen(std::string_view name) {
        engine::GameObject* o = engine::GameObject::findGlobal(name);
        // An object waiting to be destroyed can still be found by name, so it counts as closed
        // here.
        return o && !o->destroyQueued();
    }

    // Paths start at the dialog's "Panel/bg".
    static engine::GameObject* node(zorv::UI::BaseUI* view, std::string_view path) {
        // The view itself must not be null, but a missing path gives null, which text, sprite,
        // shown and tap all accept.
        engine::GameObject* bg = view->gameObject().find("Panel/bg");
        return bg ? bg->find(path) : nullptr;
    }
    static std::string text(engine::GameObject* o) {
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        // The marker tells a missing node or component apart from a Text that is there but empty.
        return t ? t->text() : "<none>";
    }
    static std::string sprite(engine::GameObject* o) {
        auto* i = o ? o->getComponent<engine::Image>() : nullptr;
        return i ? i->spritePath() : "<none>";
    }
    static bool shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    // A tap as the button takes it: only while it may be operated.
    static void tap(engine::GameObject* o) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(o, nullptr);
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << o->name();
        // A button that may not be operated is passed over without a failure, so a test has to
        // check the effect of the tap. The listeners are called directly, without asking whether
        // something covers the button.
        if (b->enabled() && b->interactable() && o->activeInHierarchy()) b->onClick().invoke();
    }
    static void type(engine::GameObject* field, const std::string& s) {
        ASSERT_NE(field, nullptr);
        auto* f = field->getComponent<engine::InputField>();
        ASSERT_NE(f, nullptr);
        f->setText(s);
    }
    // The count runs from the recorder's installation, so a test of one tap should compare the
    // values before and after it.
    std::size_t clicks() const { return sounds->count(engine::AudioEventKind::Start, "click_normal"); }

    // The texts of the toasts now showing under the dialog's first child.
    static std::vector<std::string> toasts(zorv::UI::BaseUI* view) {
        std::vector<std::string> out;
        // The view must have at least one child, since the first one is used unchecked. The texts
        // come back in the order of its children.
        engine::GameObject* canvas = view->gameObject().child(0);
        for (std::size_t i = 0; i < canvas->childCount(); ++i)
            if (canvas->child(i)->name() == "toastText" && !canvas->child(i)->destroyQueued())
                out.push_back(text(canvas->child(i)));
        return out;
    }

    engine::AudioRecorder* sounds = nullptr;
    // The source belongs to the camera object, so this pointer is of no use once TearDown has
    // reset the engine.
    engine::AudioSource* music = nullptr;
    // Shared with engine::Http, so a test can reach the same transport that the game code sends
    // its requests through.
    std::shared_ptr<engine::FakeHttpTransport> http;
};

} // namespace profiletest
