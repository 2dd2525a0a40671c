#pragma once
// The tutorial overlay's guide: darkens the screen except for a hole over
// one target widget, points an arrow at it and lets touches reach only the
// target. Per target: placed (touches blocked), the hole shrinking onto the
// target for 0.5 s after delatTime (touches blocked, mask rebuilt every
// frame), settled (touches pass inside the hole, the ring shows). A new
// setTargetObject or updateClip starts over.
//
// A component on the root of "Prefab/teachPanel", next to its
// GuideHighlightMask. A screen instantiates the template under its root when
// a tutorial step begins and destroys it when the step ends.
//
// Under real play the target does not hold still: a dialog scales in, a
// button bounces, a list scrolls. A target that is still tweening is waited
// for, at most kMaxWait seconds; once placed, the hole and the arrow follow
// the target's rectangle on screen every frame. A target that goes away
// (destroyed, inactive, or drawn at no size) takes the guide with it until it
// shows again: nothing is dimmed or blocked meanwhile, so the game goes on.
// Nothing is drawn before the target is placed (no arrow at the screen's
// centre while a dialog opens) nor while another screen is open over the
// guide's; and a tap on the target itself always reaches it.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace zorvUI {
class GuideHighlightMask;
}

namespace zorv::UI {

class GuidView : public engine::Component {
public:
    engine::Handle<engine::GameObject> mArrow; // has a child "circle": a ring that fades in at the end
    engine::Handle<engine::Text> mDescrib;
    engine::Handle<engine::GameObject> mTxtPanel;
    engine::Handle<engine::RectTransform> mClip; // the invisible rectangle that is the hole
    engine::Handle<zorvUI::GuideHighlightMask> mMaskPanel;
    engine::Handle<engine::GameObject> mTarget;
    engine::Handle<engine::Canvas> m_Canvas;
    bool mUpdateclip = false;
    float delatTime = 0.5f; // before the hole starts to shrink

    // Points the guide at obj; mCanvas is the screen's canvas rectangle. With
    // hastweener (the target is still moving in) only the hole is registered
    // and the rest waits for updateClip. A null target leaves no hole and
    // blocks nothing.
    void setTargetObject(engine::GameObject* obj, engine::RectTransform* mCanvas, bool hastweener);
    // Fits the hole and the arrow onto the target where it is now.
    void updateClip();
    void setMaskColor(engine::Color color);
    void setDescrib(const std::string& msg, float delay);
    void setTextPanelPos(engine::Vec2 pos);
    void setArrowAnimation(const std::string& /*name*/) {}
    // The end of the shrink: touches pass inside the hole, the ring fades in.
    void clipScaleEnd();
    // Whether a guide that is showing points at obj or at something inside it
    // (screens keep their attention animations off a guided button and off
    // the button whose pop-up holds the target).
    static bool isGuiding(const engine::GameObject& obj);

    static constexpr float kMaxWait = 1.0f; // longest wait for a tweening target

    // Where words show now and then (the board's payouts that rise over a
    // cat): the arrow keeps off those places as off the words on show. Each
    // is a set of world points seen through a camera (none: design pixels).
    struct PassingWords {
        std::vector<engine::Vec3> points;
        const engine::Camera* camera = nullptr;
    };
    inline static std::function<std::vector<PassingWords>()> passingWords;

    void onCreate() override;
    void onStart() override {}
    void onUpdate(float dt) override;
    void onDestroyed() override;
    void configure(const engine::TemplateNode& node) override;

private:
    // Fits the hole onto the target from `from` times its size and sends the
    // arrow there; false (and the guide stands down) when the target shows nowhere.
    bool place(float from);
    // Whether a screen lies over the guide's own: the player cannot tap
    // through to its target, so it is not drawn until that screen closes.
    bool underAnotherScreen() const;
    // Draws the dimming and the arrow unless the guide waits for its target
    // or lies under another screen.
    void applyShown();
    void follow(float dt);
    // Where the arrow stands, pointing at the target: the first of these, in
    // this order, whose arrow lies on the screen and on no text that shows,
    // drawn shorter on that side where a full-length one would not be clear.
    enum class Facing { Above, Below, Right, Left };
    // Turns the arrow for a target centred at `at` (the panel's space). With
    // keep, a facing that is still clear stays, so the arrow does not swap
    // sides while its target moves; it is chosen afresh once it rests.
    void faceArrow(engine::Vec2 at, bool keep);
    // length: a share of the template's arrow, which it is drawn at.
    void turnArrow(Facing f, float length);
    engine::Rect arrowBox(Facing f, float length, engine::Vec2 at) const;
    void learnArrow();
    // The boxes, in the panel's space, of the lines that the texts on the
    // guide's screen and on the target's draw where they can be seen, of
    // those that come near the box `near` at least.
    std::vector<engine::Rect> visibleInk(const engine::Rect& near) const;
    // Sizes the panel over its whole canvas, wherever a screen parented it:
    // the dimming and the touch filter cover the screen, not a dialog's frame.
    void coverCanvas();
    void standDown(const char* why);
    bool targetShows() const;
    engine::Image* circle() const;
    engine::RectTransform* space() const;

    engine::Tween m_clipTween;
    bool m_hasTarget = false;    // a target was given (it may have died since)
    bool m_waiting = false;      // the hole is registered; the target is still moving in
    bool m_waitOnTweens = false; // placed by itself once the target's tweens end
    float m_waited = 0;
    bool m_lost = false;         // the target shows nowhere: nothing drawn or blocked
    bool m_covered = false;      // another screen is open over the guide's
    engine::Vec2 m_placedAt{};   // where the hole was last put, in the panel's space
    engine::Vec2 m_placedSize{};
    Facing m_facing = Facing::Above;
    float m_length = 1;
    float m_still = -1; // how long a target that moved has held still; -1: its arrow was chosen at rest
    engine::Vec2 m_arrowSize{};  // the arrow's rectangle in the template
    engine::Vec2 m_arrowPivot{};
};

} // namespace zorv::UI
