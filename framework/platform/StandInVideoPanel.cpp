/*
 * Keeps an on-screen panel in step with the simulated ad service's video. Each call of follow
 * opens the panel if a video is showing and none is up, refreshes the countdown and the close
 * button, or destroys the panel once the video is over. While the panel is up the service waits
 * for its close button, whose listener calls finishVideo.
 */
#include "framework/platform/StandInVideoPanel.h"

#include <cmath>
#include <string>

#include "framework/common/TextTables.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/ui/NodeHelpers.h"

namespace zorv {
namespace {

engine::Handle<engine::GameObject> s_panel;
// Once set it stays set: follow stops trying to open the panel, and the error is logged a single
// time.
bool s_templateMissing = false;

std::string msg(const std::string& key) {
    const Common::ConfigText* text = TextTables::codeTexts.find(key);
    return text ? text->str() : std::string();
}

engine::GameObject* open() {
    engine::GameObject* panel = engine::Resources::instantiate(StandInVideoPanel::kTemplate);
    if (!panel) {
        if (!s_templateMissing) engine::Log::error("no stand-in video template; its videos end by themselves");
        s_templateMissing = true;
        return nullptr;
    }
    UI::setText(panel, "Panel/title", msg("key_adVideo_title"));
    UI::setText(panel, "Panel/screen/label", msg("key_adVideo_playing"));
    UI::setText(panel, "Panel/closeBtn/label", msg("key_adVideo_close"));
    if (engine::GameObject* close = panel->find("Panel/closeBtn")) {
        if (auto* button = close->getComponent<engine::Button>())
            button->onClick().addListener([] {
                // The service of the moment: the one whose video this is.
                if (auto* ads = dynamic_cast<SimulatedAdService*>(&AdsScript::service())) ads->finishVideo();
            });
        // Hidden at first; follow shows it once the video has played its seconds.
        close->setActive(false);
    }
    return panel;
}

} // namespace

void StandInVideoPanel::follow(SimulatedAdService& ads) {
    engine::GameObject* panel = s_panel.get();
    if (!ads.isShowingVideo()) {
        if (panel) engine::GameObject::destroy(panel);
        s_panel = nullptr;
        return;
    }
    if (!panel) {
        if (s_templateMissing || !(panel = open())) {
            // Without a panel there is no button to press, so the service has to end the video by
            // itself or it would stay showing.
            ads.m_waitForClose = false;
            return;
        }
        s_panel = panel;
    }
    ads.m_waitForClose = true;
    // Rounded up, so 2.1 seconds left reads 3 and the count reaches 0 only when the time is up.
    const int seconds = static_cast<int>(std::ceil(ads.videoSecondsLeft()));
    std::string line = ads.canClose() ? msg("key_adVideo_done") : msg("key_adVideo_countdown");
    // The 3 is the length of "{0}"; a text without that mark is shown as it stands.
    if (std::size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(seconds));
    UI::setText(panel, "Panel/countdown", line);
    if (engine::GameObject* close = panel->find("Panel/closeBtn")) close->setActive(ads.canClose());
}

} // namespace zorv
