// The entry and exit animations of screens.
#include <array>
#include <charconv>

#include "framework/common/RunState.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas_point.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/BaseUI.h"

namespace zorv::UI {

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vec3;

namespace {

constexpr std::array<std::string_view, 8> kTweenNames{"none", "upTodown", "sale", "lTor",
                                                      "rTol", "target", "lTor_X", "rTol_X"};

float screenW() { return static_cast<float>(engine::Application::screenWidth()); }
float screenH() { return static_cast<float>(engine::Application::screenHeight()); }

// A world point as a position relative to the centre of a screen's canvas.
// The canvas shows the world through its camera; an overlay canvas has no
// camera and its world points are screen pixels.
engine::Vec2 canvasPosition(const engine::RectTransform& canvasRect, Vec3 world) {
    const engine::Canvas* canvas = canvasRect.gameObject().getComponent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->eventCamera() : engine::Camera::main();
    return engine::worldToRectCentre(canvasRect, camera, world);
}

// The two halves of a split screen slide to x0 + dx, x0 being child 0's x;
// returns the tween of child 1 (the last to end), else child 0's.
Tween slideChildren(GameObject& node, float dx, bool entering) {
    GameObject* first = node.childCount() > 0 ? node.child(0) : nullptr;
    GameObject* second = node.childCount() > 1 ? node.child(1) : nullptr;
    if (!first) return {};
    const float x = first->transform().localPosition().x + dx;
    const Ease ease = entering ? Ease::OutBack : Ease::InBack;
    // Entering, the first half leads; leaving, the second half leads.
    Tween a = Tween::localMoveX(first->transform(), x, entering ? 0.5f : 0.4f).setEase(ease);
    if (!entering) a.setDelay(0.1f);
    if (!second) return a;
    Tween b = Tween::localMoveX(second->transform(), x, entering ? 0.4f : 0.5f).setEase(ease);
    if (entering) b.setDelay(0.1f);
    return b;
}

} // namespace

bool parseScreenTweenType(std::string_view text, screenTweenType& out) {
    for (std::size_t i = 0; i < kTweenNames.size(); ++i) {
        if (text == kTweenNames[i]) {
            out = static_cast<screenTweenType>(static_cast<int>(i) - 1);
            return true;
        }
    }
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < screenTweenType_none ||
        n >= screenTweenType_max)
        return false;
    out = static_cast<screenTweenType>(n);
    return true;
}

bool BaseUI::targetStartPosition(Vec3& out) const {
    const int mode = RunState::currentGame;
    auto fail = [this](const std::string& why) {
        engine::Log::warning(gameObject().name() + ": the screen grows from its own place: " + why);
        return false;
    };
    if (mode < 0 || static_cast<std::size_t>(mode) >= m_modeNameArr.size() ||
        static_cast<std::size_t>(mode) >= m_objNameArr.size())
        return fail("no object is named for game mode " + std::to_string(mode));
    const std::string& screenName = m_modeNameArr[static_cast<std::size_t>(mode)];
    const std::string& objName = m_objNameArr[static_cast<std::size_t>(mode)];
    GameObject* screen = GameObject::findGlobal(screenName);
    if (!screen) return fail("no main screen '" + screenName + "'");
    GameObject* target = screen->findDeep(objName);
    if (!target) return fail("no '" + objName + "' on " + screenName);
    GameObject* canvas = screen->childCount() > 0 ? screen->child(0) : nullptr;
    const engine::RectTransform* canvasRect = canvas ? canvas->getComponent<engine::RectTransform>() : nullptr;
    if (!canvasRect) return fail(screenName + " has no canvas");
    const engine::Vec2 p = canvasPosition(*canvasRect, target->transform().position());
    out = {p.x, p.y, 0};
    return true;
}

namespace {

// Where the entry pose puts the node, from where it rests: the entry moves it
// back, the exit moves it there again (split screens move their halves).
engine::Vec2 poseOffset(screenTweenType type) {
    switch (type) {
    case screenTweenType_upTodown: return {0, screenH() * 2 / 3};
    case screenTweenType_lTor:
    case screenTweenType_lTor_X: return {-screenW() / 2, 0};
    case screenTweenType_rTol:
    case screenTweenType_rTol_X: return {screenW() / 2, 0};
    default: return {};
    }
}

} // namespace

void BaseUI::setEntryPose() {
    engine::RectTransform* node = m_tweenTransform.get();
    if (!node) return;
    Transform& t = node->transform();
    switch (m_tweenType) {
    case screenTweenType_sale: t.setLocalScale(Vec3::zero()); return;
    case screenTweenType_target: {
        t.setLocalScale({0.25f, 0.25f, 1});
        Vec3 start;
        if (!targetStartPosition(start)) return;
        t.setLocalPosition(start);
        m_startPos = start;
        return;
    }
    default: t.setLocalPosition(t.localPosition() + Vec3(poseOffset(m_tweenType))); return;
    }
}

Tween BaseUI::startTween(bool entering) {
    engine::RectTransform* node = m_tweenTransform.get();
    if (!node) return {};
    Transform& t = node->transform();
    const Vec3 p = t.localPosition();
    const engine::Vec2 move = poseOffset(m_tweenType) * (entering ? -1.0f : 1.0f);
    const Ease ease = entering ? Ease::OutBack : Ease::InBack;
    switch (m_tweenType) {
    case screenTweenType_upTodown: return Tween::localMoveY(t, p.y + move.y, 0.5f).setEase(ease);
    case screenTweenType_lTor:
    case screenTweenType_rTol: return Tween::localMoveX(t, p.x + move.x, 0.5f).setEase(ease);
    case screenTweenType_sale: return Tween::scale(t, entering ? 1.0f : 0.0f, 0.5f).setEase(ease);
    case screenTweenType_lTor_X:
    case screenTweenType_rTol_X: return slideChildren(node->gameObject(), move.x, entering);
    case screenTweenType_target:
        if (entering) {
            Tween::scale(t, 1.0f, 0.5f);
            return Tween::localMove(t, Vec3::zero(), 0.5f).setEase(ease);
        }
        Tween::scale(t, Vec3{0.1f, 0.1f, 1}, 0.3f);
        if (m_startPos == Vec3::zero()) return {}; // nowhere to go back to: closes at once
        return Tween::localMove(t, m_startPos, 0.3f).setEase(ease);
    default: return {};
    }
}

void BaseUI::showExitAnimation(std::function<void()> callback) {
    if (!m_exitWithTweener || !m_tweenTransform) {
        if (callback) callback();
        return;
    }
    Tween exit = startTween(false);
    if (engine::Image* panel = panelImage()) engine::WidgetTween::fade(*panel, 0, 0.5f);
    if (!exit.valid()) {
        if (callback) callback();
        return;
    }
    // Whatever ends the animation (its end, a kill, the node's death) ends the
    // close too, so a screen is never left half closed.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    exit.onKill([pending] {
        if (!*pending) return;
        auto run = std::move(*pending);
        *pending = nullptr;
        run();
    });
}

} // namespace zorv::UI
