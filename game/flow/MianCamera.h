#pragma once
// The script on the main camera object of both scenes. Its creation runs the
// process's one-time start-up (version, date request, all game data) and hands
// the camera's audio source to the audio service; it shakes the view on
// demand, keeps the view inside set edges, and turns the native host's
// messages into bus events. Lives with its scene's camera object.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Camera;
class GameObject;
}

class MianCamera : public engine::Component {
public:
    MianCamera();

    void configure(const engine::TemplateNode& node) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate(float dt) override;

    // Host message after a purchase: "<shop id>,<result code>[,<order id>]", handed to
    // the purchase service, which grants and then broadcasts "PauchesComplete".
    void PauchesComplete(const std::string& state);
    // Host message after a successful share.
    void shareSuccess();

    void setCameraEdge(float minx, float maxx, float miny, float maxy);
    void revisesPos();
    engine::Vec3 getRevisesPos() const;
    engine::Vec3 revisesPos(engine::Vec3 targetp);
    void CameraMove(engine::GameObject* obj);
    void CameraMove(engine::Vec3 pos);
    void strechFar();
    void strechNear();
    bool LockCameraState() const { return mLockCamera; }
    void LockCameraState(bool locked) { mLockCamera = locked; }

    // Local time minus universal time, in whole milliseconds (the date request sends it).
    static std::int64_t localOffsetMillis();

    engine::Camera* selfCamera = nullptr;
    bool isshakeCamera = false;
    float setShakeTime = 0.2f;
    float shakeFps = 45;
    float shakeLevel = 1;
    float shakeDelta = 0.005f;
    float shakeTime = 0;
    float fps = 0;
    float frameTime = 0;
    float m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
    float mDynamicSize = 4.8f, mSizeSpd = 0, mSizeSpdA = 0;
    bool mLockCamera = false;

private:
    void strechTo(float size, float sign);
    void resetShake();
};
