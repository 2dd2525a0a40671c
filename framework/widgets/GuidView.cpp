#include "framework/widgets/GuidView.h"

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

// How much the hole must be scaled to cover the target.
Vec3 sizeRatio(const GameObject& target, const RectTransform& clip) {
    const RectTransform* rt = target.getComponent<RectTransform>();
    const Vec2 t = rt ? rt->size() : clip.size();
    const Vec2 c = clip.size();
    return {c.x != 0 ? t.x / c.x : 1, c.y != 0 ? t.y / c.y : 1, 1};
}

} // namespace

void GuidView::onCreate() { mMaskPanel = gameObject().getComponent<zorvUI::GuideHighlightMask>(); }

void GuidView::onUpdate(float /*dt*/) {
    if (mUpdateclip)
        if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setUpdateClip();
}

engine::Image* GuidView::circle() const {
    GameObject* arrow = mArrow.get();
    GameObject* ring = arrow ? arrow->find("circle") : nullptr;
    return ring ? ring->getComponent<engine::Image>() : nullptr;
}

void GuidView::shrinkClip(const GameObject& target, float from) {
    RectTransform* clip = mClip.get();
    // A shrink still running must not end the new one early (its end unblocks touches).
    m_clipTween.kill();
    clip->transform().setPosition(target.transform().position());
    const Vec3 r = sizeRatio(target, *clip);
    clip->transform().setLocalScale(r * from);
    engine::Handle<GuidView> self(this);
    m_clipTween = Tween::scale(clip->transform(), r, 0.5f).setDelay(delatTime).onComplete([self] {
        if (GuidView* g = self.get()) g->clipScaleEnd();
    });
    mUpdateclip = true;
}

void GuidView::setTargetObject(GameObject* obj, RectTransform* mCanvas, bool hastweener) {
    if (engine::Image* ring = circle()) {
        Tween::killTweensOf(*ring);
        ring->setColor({1, 1, 1, 0});
    }
    mTarget = obj;
    m_Canvas = mCanvas ? mCanvas->gameObject().getComponent<engine::Canvas>() : nullptr;
    zorvUI::GuideHighlightMask* mask = mMaskPanel.get();
    RectTransform* clip = mClip.get();
    if (!obj || !clip) {
        // Without a target (or a hole) nothing may stay blocked: no hole, touches pass.
        if (!clip) engine::Log::error(gameObject().pathFromRoot() + ": the guide has no hole rectangle");
        m_clipTween.kill();
        mUpdateclip = false;
        if (mask) {
            mask->disTouch = false;
            mask->mNeedUpdate = false;
            mask->setClip(nullptr, false);
        }
        return;
    }
    if (mask) mask->disTouch = true;
    if (hastweener || Tween::isTweening(obj->transform())) {
        m_clipTween.kill(); // the old target's shrink must not unblock the new one
        mUpdateclip = false;
        if (mask) mask->setClip(clip, false);
        return;
    }
    shrinkClip(*obj, 30);
    if (mask) mask->setClip(clip, true);
    GameObject* arrow = mArrow.get();
    Vec2 local;
    if (mCanvas && zorvUI::worldToCanvasLocal(*mCanvas, m_Canvas.get(), obj->transform().position(), local)) {
        if (arrow) {
            Tween::killTweensOf(arrow->transform());
            Tween::localMove(arrow->transform(), {local.x, local.y, arrow->transform().localPosition().z}, 0.5f);
        }
        clip->transform().setLocalPosition({local.x, local.y, clip->transform().localPosition().z});
    }
}

void GuidView::updateClip() {
    GameObject* target = mTarget.get();
    RectTransform* clip = mClip.get();
    if (!target || !clip) return;
    shrinkClip(*target, 15);
    zorvUI::GuideHighlightMask* mask = mMaskPanel.get();
    if (mask) mask->setVerticesDirty();
    engine::Canvas* canvas = m_Canvas.get();
    GameObject* arrow = mArrow.get();
    Vec2 local;
    if (canvas && arrow &&
        zorvUI::worldToCanvasLocal(canvas->rectTransform(), canvas, clip->transform().position(), local)) {
        Tween::killTweensOf(arrow->transform());
        Tween::localMove(arrow->transform(), {local.x, local.y, arrow->transform().localPosition().z}, 0.5f)
            .setDelay(delatTime);
    }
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
