/*
 * Advances the native host, the ad service and the social service, in that order, from one hook in
 * the input phase.
 */
#include "framework/platform/PlatformServices.h"

#include "engine/engine.h"
#include "framework/platform/AdsScript.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedAdService.h"
#include "framework/platform/StandInVideoPanel.h"

namespace zorv {

int PlatformServices::installFrameHook() {
    return engine::Engine::addHook(engine::FramePhase::Input, [] { pump(engine::Time::unscaledDeltaTime()); });
}

void PlatformServices::pump(float dt) {
    Common::MobileMethd::host().update(dt);
    AdsScript::service().update(dt);
    // Runs after the ad service's update so the panel follows this frame's state; with another
    // kind of ad service the cast gives null and the panel is left alone.
    if (auto* standIn = dynamic_cast<SimulatedAdService*>(&AdsScript::service())) StandInVideoPanel::follow(*standIn);
    FaceBookUtils::service().update(dt);
}

} // namespace zorv
