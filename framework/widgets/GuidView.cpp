#include "framework/widgets/GuidView.h"

#include <cmath>
#include <vector>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/widgets/GuideHighlightMask.h"

namespace zorv::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// The guides that exist, for isGuiding.
std::vector<engine::Handle<GuidView>>& guides() {
    static std::vector<engine::Handle<GuidView>> all;
    return all;
}

// Below a pixel or so the target is not drawn where a player could tap it.
constexpr float kMinSize = 1;
// Movements smaller than this do not move the hole.
constexpr float kFollowSlack = 0.5f;

} // namespace

void GuidView::onCreate() {
    mMaskPanel = gameObject().getComponent<zorvUI::GuideHighlightMask>();
    auto& all = guides();
    std::erase_if(all, [](const engine::Handle<GuidView>& g) { return !g; });
    all.emplace_back(this);
}

void GuidView::onDestroyed() {
    std::erase_if(guides(), [this](const engine::Handle<GuidView>& g) { return !g || g.get() == this; });
}

bool GuidView::isGuiding(const GameObject& obj) {
    for (const auto& h : guides()) {
        const GuidView* g = h.get();
        if (!g || g->m_lost || !g->gameObject().activeInHierarchy()) continue;
        for (const GameObject* o = g->mTarget.get(); o; o = o->parent())
            if (o == &obj) return true;
    }
    return false;
}

engine::RectTransform* GuidView::space() const { return gameObject().getComponent<RectTransform>(); }

bool GuidView::targetShows() const {
    const GameObject* t = mTarget.get();
    return t && t->activeInHierarchy();
}

void GuidView::coverCanvas() {
    RectTransform* panel = space();
    RectTransform* parent = panel ? panel->parentRect() : nullptr;
    engine::Canvas* canvas = panel ? gameObject().getComponentInParent<engine::Canvas>() : nullptr;
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!parent || !root || &root->rectTransform() == parent) return;
    const engine::Affine toParent = parent->transform().worldMatrix();
    if (toParent.determinant() == 0) return; // scaled to nothing for now
    const engine::Affine inv = toParent.inverse();
    const auto c = root->rectTransform().worldCorners();
    const Vec2 l0 = inv.apply(c[0]).xy(), l1 = inv.apply(c[1]).xy(), l3 = inv.apply(c[3]).xy();
    const Vec2 size{(l3 - l0).length(), (l1 - l0).length()};
    const Vec2 centre = (inv.apply(c[0]).xy() + inv.apply(c[2]).xy()) / 2;
    if ((panel->size() - size).length() < kFollowSlack &&
        (gameObject().transform().localPosition().xy() - centre).length() < kFollowSlack)
        return;
    panel->setAnchorMin({0.5f, 0.5f});
    panel->setAnchorMax({0.5f, 0.5f});
    panel->setPivot({0.5f, 0.5f});
    panel->setSizeDelta(size);
    gameObject().transform().setLocalPosition({centre.x, centre.y, gameObject().transform().localPosition().z});
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setVerticesDirty();
}

void GuidView::onUpdate(float dt) {
    coverCanvas();
    if (m_hasTarget) {
        if (!targetShows()) {
            standDown("its target is gone or hidden");
        } else if (m_lost) {
            updateClip(); // it shows again
        } else if (m_waiting) {
            m_waited += dt;
            GameObject* t = mTarget.get();
            if ((m_waitOnTweens && !Tween::isTweening(t->transform())) || m_waited >= kMaxWait)
                place(m_waitOnTweens ? 30 : 15, 0);
        } else {
            follow();
        }
    }
    if (mUpdateclip)
        if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setUpdateClip();
}

engine::Image* GuidView::circle() const {
    GameObject* arrow = mArrow.get();
    GameObject* ring = arrow ? arrow->find("circle") : nullptr;
    return ring ? ring->getComponent<engine::Image>() : nullptr;
}

void GuidView::standDown(const char* why) {
    if (!m_lost) engine::Log::warning(gameObject().pathFromRoot() + ": " + why + "; the guide stands down");
    m_lost = true;
    m_waiting = false;
    m_clipTween.kill();
    mUpdateclip = false;
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) {
        mask->disTouch = false;
        mask->setClip(nullptr, false);
        mask->setEnabled(false);
    }
    if (GameObject* arrow = mArrow.get()) arrow->setActive(false);
}

void GuidView::faceArrow(Vec2 at) {
    // The arrow points down at the target from above; its pivot, placed on the
    // target's centre, lies below its tip, so that the tip stops short of the
    // target's label. Where its top would stand off the screen it turns about
    // the pivot and points up from below.
    GameObject* arrow = mArrow.get();
    RectTransform* panel = space();
    if (!arrow || !panel) return;
    const RectTransform* art = arrow->getComponent<RectTransform>();
    const float above = art ? art->size().y * (1 - art->pivot().y) : 0; // pivot to top
    Vec3 s = arrow->transform().localScale();
    const float y = std::abs(s.y);
    const engine::Rect room = panel->rect();
    s.y = at.y + above * y <= room.y + room.height ? y : -y;
    arrow->transform().setLocalScale(s);
}

bool GuidView::place(float from, float arrowDelay) {
    GameObject* target = mTarget.get();
    RectTransform* clip = mClip.get();
    RectTransform* panel = space();
    zorvUI::LocalBox box;
    if (!target || !clip || !panel || !zorvUI::boxIn(*panel, *target, box)) {
        standDown("its target cannot be placed on screen");
        return false;
    }
    if (!target->getComponent<RectTransform>()) box.size = clip->size(); // a world object: the base hole
    if (box.size.x < kMinSize || box.size.y < kMinSize) {
        standDown("its target is drawn at no size");
        return false;
    }
    if (m_lost) {
        m_lost = false;
        if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setEnabled(true);
        if (GameObject* arrow = mArrow.get()) arrow->setActive(true);
    }
    m_waiting = false;
    // A shrink still running must not end the new one early (its end unblocks touches).
    m_clipTween.kill();
    const float z = clip->transform().localPosition().z;
    clip->transform().setLocalPosition({box.centre.x, box.centre.y, z});
    const Vec2 c = clip->size();
    const Vec3 r{c.x != 0 ? box.size.x / c.x : 1, c.y != 0 ? box.size.y / c.y : 1, 1};
    clip->transform().setLocalScale(r * from);
    engine::Handle<GuidView> self(this);
    m_clipTween = Tween::scale(clip->transform(), r, 0.5f).setDelay(delatTime).onComplete([self] {
        if (GuidView* g = self.get()) g->clipScaleEnd();
    });
    mUpdateclip = true;
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setClip(clip, true);
    if (GameObject* arrow = mArrow.get()) {
        Tween::killTweensOf(arrow->transform());
        faceArrow(box.centre);
        Tween::localMove(arrow->transform(), {box.centre.x, box.centre.y, arrow->transform().localPosition().z}, 0.5f)
            .setDelay(arrowDelay);
    }
    m_placedAt = box.centre;
    m_placedSize = box.size;
    return true;
}

void GuidView::follow() {
    GameObject* target = mTarget.get();
    RectTransform* clip = mClip.get();
    RectTransform* panel = space();
    zorvUI::LocalBox box;
    if (!target || !clip || !panel || !zorvUI::boxIn(*panel, *target, box)) return;
    if (!target->getComponent<RectTransform>()) box.size = clip->size();
    if (box.size.x < kMinSize || box.size.y < kMinSize) {
        standDown("its target is drawn at no size");
        return;
    }
    const bool moved = (box.centre - m_placedAt).length() > kFollowSlack;
    // While the hole shrinks its tween owns the scale; the size is fitted once it has settled.
    const bool resized = !mUpdateclip && (box.size - m_placedSize).length() > kFollowSlack;
    if (!moved && !resized) return;
    if (moved) {
        const float z = clip->transform().localPosition().z;
        clip->transform().setLocalPosition({box.centre.x, box.centre.y, z});
        if (GameObject* arrow = mArrow.get()) {
            Tween::killTweensOf(arrow->transform());
            faceArrow(box.centre);
            const Vec3 to{box.centre.x, box.centre.y, arrow->transform().localPosition().z};
            if (mUpdateclip) Tween::localMove(arrow->transform(), to, 0.2f);
            else arrow->transform().setLocalPosition(to);
        }
        m_placedAt = box.centre;
    }
    if (resized) {
        const Vec2 c = clip->size();
        clip->transform().setLocalScale({c.x != 0 ? box.size.x / c.x : 1, c.y != 0 ? box.size.y / c.y : 1, 1});
        m_placedSize = box.size;
    }
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setVerticesDirty();
}

void GuidView::setTargetObject(GameObject* obj, RectTransform* mCanvas, bool hastweener) {
    if (engine::Image* ring = circle()) {
        Tween::killTweensOf(*ring);
        ring->setColor({1, 1, 1, 0});
    }
    mTarget = obj;
    m_hasTarget = obj != nullptr;
    // The rectangle handed in is often a plain child named "Canvas": its canvas is the one above it.
    m_Canvas = mCanvas ? mCanvas->gameObject().getComponentInParent<engine::Canvas>() : nullptr;
    if (!m_Canvas) m_Canvas = gameObject().getComponentInParent<engine::Canvas>();
    zorvUI::GuideHighlightMask* mask = mMaskPanel.get();
    RectTransform* clip = mClip.get();
    m_waiting = false;
    if (m_lost) {
        m_lost = false;
        if (mask) mask->setEnabled(true);
        if (GameObject* arrow = mArrow.get()) arrow->setActive(true);
    }
    if (!obj || !clip) {
        // Without a target (or a hole) nothing may stay blocked: no hole, touches pass.
        if (!clip) engine::Log::error(gameObject().pathFromRoot() + ": the guide has no hole rectangle");
        m_hasTarget = false;
        m_clipTween.kill();
        mUpdateclip = false;
        if (mask) {
            mask->disTouch = false;
            mask->mNeedUpdate = false;
            mask->setClip(nullptr, false);
        }
        return;
    }
    if (!obj->activeInHierarchy()) {
        standDown("its target is hidden");
        return;
    }
    coverCanvas();
    if (mask) mask->disTouch = true;
    if (hastweener || Tween::isTweening(obj->transform())) {
        // Everything waits for updateClip, or for the target's tweens to end
        // (at most kMaxWait: some attention animations never end).
        m_clipTween.kill(); // the old target's shrink must not unblock the new one
        mUpdateclip = false;
        if (mask) mask->setClip(clip, false);
        m_waiting = true;
        m_waitOnTweens = !hastweener;
        m_waited = 0;
        return;
    }
    place(30, 0);
}

void GuidView::updateClip() {
    if (!m_hasTarget || !mClip) return;
    if (!targetShows()) {
        standDown("its target is gone or hidden");
        return;
    }
    if (place(15, delatTime))
        if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setVerticesDirty();
}

void GuidView::clipScaleEnd() {
    mUpdateclip = false;
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->disTouch = false;
    if (engine::Image* ring = circle()) engine::WidgetTween::fade(*ring, 1, 0.5f);
}

void GuidView::setMaskColor(engine::Color color) {
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setColor(color);
}

void GuidView::setDescrib(const std::string& msg, float delay) {
    engine::Text* text = mDescrib.get();
    if (!text) return;
    text->setText(msg);
    GameObject* panel = mTxtPanel.get();
    if (!panel) return;
    panel->transform().setLocalScale({1, 0, 1});
    // After the hole has settled: it shrinks for 0.5 s after delatTime.
    const float wait = delatTime + 0.5f + delay + (mUpdateclip ? 0.0f : 0.5f);
    Tween::scaleY(panel->transform(), 1, 0.3f).setDelay(wait);
}

void GuidView::setTextPanelPos(Vec2 pos) {
    if (GameObject* panel = mTxtPanel.get())
        panel->transform().setLocalPosition({pos.x, pos.y, panel->transform().localPosition().z});
}

void GuidView::configure(const engine::TemplateNode& node) {
    engine::Handle<GuidView> self(this);
    auto linkObject = [&](const char* attr, engine::Handle<GameObject> GuidView::*field) {
        if (!node.has(attr)) return;
        node.link(attr, [self, field](GameObject* o) {
            if (GuidView* g = self.get()) g->*field = o;
        });
    };
    linkObject("arrow", &GuidView::mArrow);
    linkObject("txtPanel", &GuidView::mTxtPanel);
    if (node.has("describ"))
        node.link("describ", [self](GameObject* o) {
            if (GuidView* g = self.get()) g->mDescrib = o ? o->getComponent<engine::Text>() : nullptr;
        });
    if (node.has("clip"))
        node.link("clip", [self](GameObject* o) {
            if (GuidView* g = self.get()) g->mClip = o ? RectTransform::of(*o) : nullptr;
        });
    delatTime = node.number("delatTime", delatTime);
}

} // namespace zorv::UI
