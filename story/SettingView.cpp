/*
 * Wires the buttons of the settings dialog and flips the music and sound switches. Both switches
 * are static members of AudioManager, so the view keeps no copy of them and redraws the icons
 * through flushIcons after each change. The wiring in onStart depends on finding "bg/root".
 */
#include "story/SettingView.h"

#include "engine/audio/audio_source.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"

using zorv::AudioManager;

namespace {

// An empty handle or a button without an Image is passed over, so flushIcons can run with either
// button absent.
void showIcon(engine::Button* button, const char* sprite) {
    if (!button) return;
    if (auto* image = button->gameObject().getComponent<engine::Image>()) image->setSpritePath(sprite);
}

} // namespace

void SettingView::onStart() {
    BaseUI::onStart();
    engine::GameObject* first = gameObject().childCount() ? gameObject().child(0) : nullptr;
    engine::GameObject* root = first ? first->find("bg/root") : nullptr;
    if (!root) {
        engine::Log::error("SettingView: the dialog has no node \"bg/root\"");
        return;
    }
    m_musicBtn = engine::Handle<engine::Button>(registButtonEvent(root, "musicBtn", [this] { keyMusic(); }));
    m_clipBtn = engine::Handle<engine::Button>(registButtonEvent(root, "clipBtn", [this] { keyClip(); }));
    registButtonEvent(root, "closeBtn", [this] { keyClose(); });
    flushIcons();
    // The optional tip waits 0.3 s, grows to scale 1.3 and returns: two yoyo loops are one trip
    // out and one back.
    if (engine::GameObject* tip = root->find("bg/tip"))
        engine::Tween::scale(tip->transform(), engine::Vec3(1.3f, 1.3f, 1), 0.3f)
            .setDelay(0.3f)
            .setLoops(2, engine::LoopType::Yoyo);
}

void SettingView::keyMusic() {
    AudioManager::playAudio("click_normal");
    if (engine::AudioSource* source = AudioManager::defaultPlayer()) {
        // Tested before the flip below, so true means the music was on and has to stop. Without a
        // default player only the switch changes.
        if (AudioManager::m_musicEnable)
            source->stop();
        else
            source->play();
    }
    AudioManager::m_musicEnable = !AudioManager::m_musicEnable;
    flushIcons();
}

void SettingView::keyClip() {
    // Played under the old switch: turning sound off still clicks, turning it on does not.
    AudioManager::playAudio("click_normal");
    AudioManager::m_soundEnable = !AudioManager::m_soundEnable;
    flushIcons();
}

void SettingView::keyClose() {
    AudioManager::playAudio("click_normal");
    zorv::UI::UIManager::DestoryView(this);
}

void SettingView::flushIcons() {
    showIcon(m_musicBtn.get(), AudioManager::m_musicEnable ? kMusicOn : kMusicOff);
    showIcon(m_clipBtn.get(), AudioManager::m_soundEnable ? kSoundOn : kSoundOff);
}
