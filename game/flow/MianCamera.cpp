/*
 * Runs the process's start-up from the first camera created, then serves each scene's camera with
 * shaking, edge limits and movement. Start-up is guarded by Global::m_initRes and ends either in
 * loaded data or in a stop screen. Later cameras only fetch their own camera component and hand
 * over their audio source. Host messages arrive by method name through the handlers registered in
 * the constructor, and a purchase reply is parsed here before it goes to the installed purchase
 * slot.
 */
#include "game/flow/MianCamera.h"

#include <cmath>
#include <cstdint>

#include "data/config/BaseData.h"
#include "data/config/GameBaseConfig.h"
#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "dialogs/LoadNotice.h"
#include "dialogs/SaveFailureNotice.h"
#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/template.h"
#include "engine/tween/tween.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/bus/DataBundle.h"
#include "framework/platform/AudioManager.h"
#include "framework/platform/LogScript.h"
#include "framework/platform/MobileMethd.h"
#include "game/flow/DamagedFilesScreen.h"
#include "game/flow/DateRequest.h"
#include "game/flow/FolderInUseScreen.h"
#include "game/flow/GameFlowSeams.h"

MianCamera::MianCamera() {
    // The payload may hold a std::string or a C string. A null pointer or any other type becomes
    // an empty string and goes through the same parsing.
    registerMethod("PauchesComplete", [this](const std::any& a) {
        if (const auto* s = std::any_cast<std::string>(&a)) PauchesComplete(*s);
        else if (const auto* c = std::any_cast<const char*>(&a)) PauchesComplete(*c ? *c : "");
        else PauchesComplete("");
    });
    registerMethod("shareSuccess", [this](const std::any&) { shareSuccess(); });
}

// Each current value is passed as the fallback, so a template needs to name only the settings it
// changes.
void MianCamera::configure(const engine::TemplateNode& node) {
    isshakeCamera = node.flag("isshakeCamera", isshakeCamera);
    setShakeTime = node.number("setShakeTime", setShakeTime);
    shakeFps = node.number("shakeFps", shakeFps);
    shakeLevel = node.number("shakeLevel", shakeLevel);
}

std::int64_t MianCamera::localOffsetMillis() { return engine::Clock::utcOffsetMillis(); }

void MianCamera::onCreate() {
    if (GameBaseConfig::m_runingMode == Game_RuningMode_Debug && !gameObject().getComponent<zorv::LogScript>())
        gameObject().addComponent<zorv::LogScript>();
    // The flag is set before the work starts and lasts for the process, so the camera of the next
    // scene does not load the data again.
    if (!zorv::Global::m_initRes) {
        zorv::Global::m_initRes = true;
        zorv::Global::m_gameVesion = engine::Application::version();
        if (FolderInUseScreen::refused()) {
            // Another game plays on this data folder: its save is not read, and nothing is written.
            zorv::Common::GameLoader::chooseLanguage();
            FolderInUseScreen::show();
        } else {
            DateRequest::startFromSettings(localOffsetMillis());
            // Must come before initData, or a notice raised by this load would be wiped.
            LoadNotice::reset(); // this load's notice, once
            if (!zorv::Common::GameLoader::initData())
                DamagedFilesScreen::show(zorv::Common::GameLoader::lastError(),
                                         zorv::Common::GameLoader::lastErrorUnreadable());
            SaveFailureNotice::install();
            // Follows initData because purchases are settled against the loaded save.
            if (GameFlowSeams::startPurchases) GameFlowSeams::startPurchases();
            else engine::Log::warning("start-up: no purchase service installed; waiting payments are not asked about");
        }
    }
    // Outside the one-time block: each scene has its own camera and audio source, and the audio
    // service needs the current one.
    selfCamera = gameObject().getComponent<engine::Camera>();
    zorv::AudioManager::setDefaultPlayer(gameObject().getComponent<engine::AudioSource>());
}

// Rearms the shake from the configured values. Starting frameTime at 0.03 lets the first update
// move the view at once, since 0.03 already exceeds the 1/45 s (about 0.022) interval of the
// default rate.
void MianCamera::resetShake() {
    fps = shakeFps;
    shakeTime = setShakeTime;
    frameTime = 0.03f;
    shakeDelta = 0.005f;
}

void MianCamera::onStart() {
    resetShake();
    // The first screen is open by now: the player hears at once when the newest save was passed over.
    LoadNotice::showOnce();
}

void MianCamera::onUpdate(float dt) {
    if (!isshakeCamera || shakeTime <= 0 || !selfCamera) return;
    shakeTime -= dt;
    // When time runs out the full viewport is restored and the settings are rearmed, so setting
    // isshakeCamera again is enough for another shake.
    if (shakeTime <= 0) {
        selfCamera->setRect({0, 0, 1, 1});
        isshakeCamera = false;
        resetShake();
        return;
    }
    frameTime += dt;
    if (frameTime > 1 / fps) {
        // Reset to zero instead of keeping the remainder, so the real rate depends on the frame
        // rate: at 60 frames a second and shakeFps 45, two frames (0.033 s) are needed per move,
        // giving about 30 moves a second.
        frameTime = 0;
        const float r1 = engine::Random::range(0.0f, 1.0f);
        const float r2 = engine::Random::range(0.0f, 1.0f);
        // Shifts the viewport without resizing it. With shakeLevel 1 and shakeDelta 0.005 the
        // offset runs from -0.005 to 0; shakeLevel 2 would centre it, from -0.005 to 0.005.
        selfCamera->setRect({shakeDelta * (shakeLevel * r1 - 1), shakeDelta * (shakeLevel * r2 - 1), 1, 1});
    }
}

// A message such as "5,0,abc" is split into shop id 5, code 0 and order id "abc" and passed on
// unjudged; the result code is not interpreted here.
void MianCamera::PauchesComplete(const std::string& state) {
    const auto result = zorv::Common::MobileMethd::parsePurchaseResult(state);
    if (!result) {
        // Never a success: the shop does not know which purchase this was.
        engine::Log::error("PauchesComplete: malformed host message '" + state + "' ignored");
        return;
    }
    // The purchase service settles it and then tells the bus.
    if (!GameFlowSeams::purchaseReply) {
        engine::Log::error("PauchesComplete: no purchase service installed; the reply waits for the next start");
        return;
    }
    GameFlowSeams::purchaseReply(result->shopId, result->code, result->orderId);
}

void MianCamera::shareSuccess() { zorv::BroadcastCenter::BoradCast(zorv::Common::GameData::BROADCAST_SHARE_SUCCESS); }

// Edges are world coordinates for the visible area, not for the camera's centre. They start at
// zero, so set them before using any of the position-correcting methods.
void MianCamera::setCameraEdge(float minx, float maxx, float miny, float maxy) {
    m_minX = minx;
    m_maxX = maxx;
    m_minY = miny;
    m_maxY = maxy;
}

// Compares the world positions of the lower left and upper right screen corners with the edges and
// shifts the camera by the overshoot. With m_minX -5, the camera at x -3 and the left corner at
// -6, the result is x -2. Both corrections use the corners as they were before any shift, so the
// view should fit within the edges. Without a camera the position comes back unchanged.
engine::Vec3 MianCamera::getRevisesPos() const {
    engine::Vec3 p = transform().position();
    engine::Camera* cam = selfCamera ? selfCamera : engine::Camera::main();
    if (!cam) return p;
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    const engine::Vec3 L = cam->screenToWorldPoint({0, 0, 0});
    const engine::Vec3 U = cam->screenToWorldPoint({w, h, 0});
    float x = L.x < m_minX ? p.x + (m_minX - L.x) : p.x;
    if (U.x > m_maxX) x -= U.x - m_maxX;
    float y = L.y < m_minY ? p.y + (m_minY - L.y) : p.y;
    if (U.y > m_maxY) y -= U.y - m_maxY;
    return {x, y, p.z};
}

void MianCamera::revisesPos() { transform().setPosition(getRevisesPos()); }

// The corners can only be measured from the camera's actual place, so the transform is moved to
// the target, measured and put back before returning.
engine::Vec3 MianCamera::revisesPos(engine::Vec3 targetp) {
    const engine::Vec3 back = transform().position();
    transform().setPosition(targetp);
    const engine::Vec3 out = getRevisesPos();
    transform().setPosition(back);
    return out;
}

void MianCamera::CameraMove(engine::GameObject* obj) {
    if (!obj) return;
    const engine::Vec3 l = obj->transform().localPosition();
    CameraMove(engine::Vec3{l.x, l.y, 0});
}

void MianCamera::CameraMove(engine::Vec3 pos) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    // Corrected before the tween starts, so the half-second glide ends inside the edges; the
    // camera keeps its own z.
    const engine::Vec3 target = revisesPos(engine::Vec3{pos.x, pos.y, t.localPosition().z});
    engine::Tween::localMove(t, {target.x, target.y, t.localPosition().z}, 0.5f).setEase(engine::Ease::Linear);
}

// Derives a deceleration as v²/(2d) from speed 0.2 and the distance to size; the test for equality
// avoids dividing by zero. For size 3 from 4.8 it is 0.04/3.6, about 0.011, and the speed becomes
// 0.2 + 0.05 = 0.25. The deceleration replaces 0.2 in that sum only when the distance is below
// 0.1. sign gives the direction.
void MianCamera::strechTo(float size, float sign) {
    mSizeSpd = 0.2f;
    if (mDynamicSize != size) {
        mSizeSpdA = 0.2f * 0.2f / (2 * std::fabs(size - mDynamicSize));
        mSizeSpd = (0.2f / mSizeSpdA < 1 ? mSizeSpdA : 0.2f) + 0.05f;
    }
    mSizeSpd *= sign;
}

void MianCamera::strechFar() { strechTo(3, 1); }
void MianCamera::strechNear() { strechTo(2.7f, -1); }
