#pragma once
// The settings dialog (view 2002): music on or off and sound effects on or
// off, each a button whose icon shows the switch. The switches live in the
// sound service for the rest of the process and are never saved. Opened by
// the main screen's and the profile's settings buttons; lives until its close
// button.
#include <string>

#include "engine/object.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
}

class SettingView : public zorv::UI::BaseUI {
public:
    static constexpr const char* kMusicOn = "ui/common/SettingView/music_open";
    static constexpr const char* kMusicOff = "ui/common/SettingView/music_close";
    static constexpr const char* kSoundOn = "ui/common/SettingView/clip_open";
    static constexpr const char* kSoundOff = "ui/common/SettingView/clip_close";

    void onStart() override;

    void keyMusic();
    void keyClip();
    void keyClose();
    // Both icons from the current switches.
    void flushIcons();

    engine::Handle<engine::Button> m_musicBtn;
    engine::Handle<engine::Button> m_clipBtn;
};
