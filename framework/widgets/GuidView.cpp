#include "framework/widgets/GuidView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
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

// How long a target that moved holds still before its arrow is placed afresh.
constexpr float kRest = 0.25f;

// The arrow drawn at full length, then shorter by steps down to this share of it.
constexpr float kShortest = 0.5f;
constexpr int kShorterSteps = 8;

// Whether two boxes share more than an edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect united(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

engine::Rect cut(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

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

bool GuidView::underAnotherScreen() const {
    const UIManager* ui = UIManager::instance.get();
    const BaseUI* own = gameObject().getComponentInParent<BaseUI>();
    if (!ui || !own) return false;
    const std::vector<BaseUI*> views = ui->views();
    return !views.empty() && views.back() != own;
}

void GuidView::applyShown() {
    const bool shown = !m_covered && !(m_hasTarget && m_waiting);
    if (zorvUI::GuideHighlightMask* mask = mMaskPanel.get()) mask->setHidden(!shown);
    if (GameObject* arrow = mArrow.get(); arrow && !m_lost) arrow->setActive(shown);
}

void GuidView::onUpdate(float dt) {
    coverCanvas();
    if (const bool covered = underAnotherScreen(); covered != m_covered) {
        m_covered = covered;
        applyShown();
        // Shown again, the hole closes in on the target afresh.
        if (!covered && m_hasTarget && !m_waiting && !m_lost) place(15);
    }
    if (m_hasTarget) {
        if (!targetShows()) {
            standDown("its target is gone or hidden");
        } else if (m_lost) {
            updateClip(); // it shows again
        } else if (m_waiting) {
            m_waited += dt;
            GameObject* t = mTarget.get();
            if ((m_waitOnTweens && !Tween::isTweening(t->transform())) || m_waited >= kMaxWait)
                place(m_waitOnTweens ? 30 : 15);
        } else {
            follow(dt);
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

void GuidView::learnArrow() {
    if (m_arrowSize.y > 0) return;
    const GameObject* arrow = mArrow.get();
    const RectTransform* art = arrow ? arrow->getComponent<RectTransform>() : nullptr;
    if (!art || art->size().y <= 0) return;
    m_arrowSize = art->size();
    m_arrowPivot = art->pivot();
}

engine::Rect GuidView::arrowBox(Facing f, float length, Vec2 at) const {
    // The upright picture round its pivot: its tip, at the bottom, 24 above
    // the pivot however long the arrow is drawn.
    const GameObject* arrow = mArrow.get();
    if (!arrow || m_arrowSize.y <= 0) return {at.x, at.y, 0, 0};
    const Vec3 s = arrow->transform().localScale();
    const float w = m_arrowSize.x * length * std::abs(s.x), h = m_arrowSize.y * length * std::abs(s.y);
    const float x0 = -m_arrowPivot.x * w, y0 = -m_arrowPivot.y * m_arrowSize.y * std::abs(s.y);
    switch (f) {
    case Facing::Above: return {at.x + x0, at.y + y0, w, h};
    case Facing::Below: return {at.x + x0, at.y - y0 - h, w, h}; // mirrored upwards
    case Facing::Right: return {at.x + y0, at.y - x0 - w, h, w}; // a quarter turn clockwise
    case Facing::Left: return {at.x - y0 - h, at.y + x0, h, w};  // a quarter turn anticlockwise
    }
    return {at.x + x0, at.y + y0, w, h};
}

std::vector<engine::Rect> GuidView::visibleInk(const engine::Rect& near) const {
    std::vector<engine::Rect> out;
    const RectTransform* panel = space();
    if (!panel) return out;
    const engine::Camera* spaceCamera = zorvUI::screenCameraOf(panel->gameObject());
    // The box in the panel's space of a rectangle in obj's space, through the
    // cameras they are seen by.
    auto boxOf = [&](const GameObject& obj, const engine::Affine& world, const engine::Rect& r, engine::Rect& box) {
        const engine::Camera* camera = zorvUI::screenCameraOf(obj);
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec3 p = world.apply({i & 1 ? r.x + r.width : r.x, i & 2 ? r.y + r.height : r.y, 0});
            Vec2 l;
            if (!panel->screenPointToLocal(camera ? camera->worldToScreenPoint(p).xy() : p.xy(), spaceCamera, l))
                return false;
            x0 = i ? std::min(x0, l.x) : l.x, x1 = i ? std::max(x1, l.x) : l.x;
            y0 = i ? std::min(y0, l.y) : l.y, y1 = i ? std::max(y1, l.y) : l.y;
        }
        box = {x0, y0, x1 - x0, y1 - y0};
        return true;
    };
    // Words under the shade that the target's panel stands on are out of the
    // player's sight. A shade over the target itself (the screen's opening
    // fade from black) passes; a target drawn as nothing tells neither.
    const std::vector<engine::CanvasItem> items = engine::collectCanvasItems();
    const GameObject* target = mTarget.get();
    const auto drawnTarget = std::find_if(items.begin(), items.end(), [&](const engine::CanvasItem& it) {
        const GameObject& o = it.graphic->gameObject();
        return target && (&o == target || o.isChildOf(target));
    });
    const std::size_t before = static_cast<std::size_t>(drawnTarget - items.begin());
    std::unordered_set<const engine::Graphic*> shaded;
    for (std::size_t i = 0, end = zorvUI::lastShade(items, before); i < end && end < before; ++i)
        shaded.insert(items[i].graphic);
    auto gather = [&](const GameObject& root) {
        for (const engine::Text* t : root.getComponentsInChildren<engine::Text>()) {
            if (!t->enabled() || t->inheritedAlpha() <= 0 || t->plainText().empty() || shaded.count(t)) continue;
            const engine::Affine world = t->transform().worldMatrix();
            engine::Rect ink = t->rectTransform().rect();
            // Laying out the lines costs more than a look at the rectangle:
            // words kept inside it (give or take a line's height) that lie
            // far from the arrow are left alone.
            if (t->horizontalOverflow() == engine::HorizontalWrapMode::Wrap &&
                t->verticalOverflow() == engine::VerticalWrapMode::Truncate) {
                const float line = engine::Text::measurer().lineHeight(t->fontSize()) * t->lineSpacing();
                const engine::Rect padded{ink.x - line, ink.y - line, ink.width + 2 * line, ink.height + 2 * line};
                engine::Rect box;
                if (!boxOf(t->gameObject(), world, padded, box) || !overlaps(box, near)) continue;
            }
            if (!zorvUI::textInk(*t, ink) || !boxOf(t->gameObject(), world, ink, ink)) continue;
            // A list's rows scrolled out of their viewport are not drawn there.
            for (const engine::RectMask2D* m : t->clippers()) {
                const RectTransform* mr = m->gameObject().getComponent<RectTransform>();
                engine::Rect clip;
                if (mr && boxOf(m->gameObject(), m->transform().worldMatrix(), mr->rect(), clip)) ink = cut(ink, clip);
            }
            if (ink.width > 0 && ink.height > 0) out.push_back(ink);
        }
    };
    if (passingWords)
        for (const PassingWords& words : passingWords()) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            bool placed = !words.points.empty();
            for (const Vec3& p : words.points) {
                Vec2 l;
                placed = placed && panel->screenPointToLocal(
                                       words.camera ? words.camera->worldToScreenPoint(p).xy() : p.xy(), spaceCamera, l);
                x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
            }
            if (placed) out.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    // The screen the guide dims, and the one its target lies on when that is another.
    engine::Canvas* canvas = m_Canvas.get();
    const GameObject* screen = canvas ? &canvas->rootCanvas()->gameObject() : gameObject().root();
    if (screen) gather(*screen);
    if (GameObject* t = mTarget.get())
        if (const GameObject* other = t->root(); other && other != screen) gather(*other);
    return out;
}

void GuidView::faceArrow(Vec2 at, bool keep) {
    RectTransform* panel = space();
    learnArrow();
    if (!mArrow || !panel) return;
    const engine::Rect room = panel->rect();
    auto onScreen = [&](Facing f, float length) {
        const engine::Rect b = arrowBox(f, length, at);
        return b.x >= room.x - kFollowSlack && b.y >= room.y - kFollowSlack &&
               b.x + b.width <= room.x + room.width + kFollowSlack &&
               b.y + b.height <= room.y + room.height + kFollowSlack;
    };
    engine::Rect near = arrowBox(Facing::Above, 1, at);
    for (Facing f : {Facing::Below, Facing::Right, Facing::Left}) near = united(near, arrowBox(f, 1, at));
    const std::vector<engine::Rect> ink = visibleInk(near);
    auto clear = [&](Facing f, float length) {
        if (!onScreen(f, length)) return false;
        const engine::Rect b = arrowBox(f, length, at);
        return std::none_of(ink.begin(), ink.end(), [&](const engine::Rect& r) { return overlaps(b, r); });
    };
    if (keep && clear(m_facing, m_length)) return;
    constexpr Facing kOrder[] = {Facing::Above, Facing::Below, Facing::Right, Facing::Left};
    // Between close-set words a shorter arrow, as short as the idle hint's
    // hand, points more clearly than one from the next side: a side arrow
    // ends well inside a wide button.
    for (Facing f : kOrder)
        for (int step = 0; step <= kShorterSteps; ++step) {
            const float length = 1 - (1 - kShortest) * static_cast<float>(step) / kShorterSteps;
            if (clear(f, length)) return turnArrow(f, length);
        }
    // Where every side covers some text, the first that stays on the screen.
    const auto shown = std::find_if(std::begin(kOrder), std::end(kOrder), [&](Facing f) { return onScreen(f, 1); });
    turnArrow(shown != std::end(kOrder) ? *shown : Facing::Above, 1);
}

void GuidView::turnArrow(Facing f, float length) {
    m_facing = f;
    m_length = length;
    GameObject* arrow = mArrow.get();
    RectTransform* art = arrow ? arrow->getComponent<RectTransform>() : nullptr;
    if (!art) return;
    if (m_arrowSize.y > 0) {
        // Drawn smaller in its rectangle, with its pivot as far below its tip
        // as before; the ring, hung below the tip, stays on the pivot.
        art->setSizeDelta(m_arrowSize * length);
        art->setPivot({m_arrowPivot.x, m_arrowPivot.y / length});
    }
    Vec3 s = arrow->transform().localScale();
    s.y = f == Facing::Below ? -std::abs(s.y) : std::abs(s.y);
    arrow->transform().setLocalScale(s);
    arrow->transform().setLocalRotationZ(f == Facing::Right ? -90.0f : f == Facing::Left ? 90.0f : 0.0f);
}

bool GuidView::place(float from) {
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
    applyShown();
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
        faceArrow(box.centre, false);
        // On the target from the first frame it shows: never on its way there from elsewhere.
        arrow->transform().setLocalPosition({box.centre.x, box.centre.y, arrow->transform().localPosition().z});
    }
    m_placedAt = box.centre;
    m_placedSize = box.size;
    m_still = -1;
    return true;
}

void GuidView::follow(float dt) {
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
    if (!moved && !resized) {
        // Come to rest, the arrow takes the first clear side again: one that
        // was kept while the target slid in may not be it.
        if (m_still >= 0 && (m_still += dt) >= kRest) {
            m_still = -1;
            faceArrow(m_placedAt, false);
        }
        return;
    }
    if (moved) {
        m_still = 0;
        const float z = clip->transform().localPosition().z;
        clip->transform().setLocalPosition({box.centre.x, box.centre.y, z});
        if (GameObject* arrow = mArrow.get()) {
            Tween::killTweensOf(arrow->transform());
            faceArrow(box.centre, true);
            // On the target in every frame: a slide after it would stand off the button.
            arrow->transform().setLocalPosition({box.centre.x, box.centre.y, arrow->transform().localPosition().z});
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
    if (mask) mask->mPassTarget = obj;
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
        turnArrow(Facing::Above, 1); // a screen may move it about itself, as the template has it

        if (mask) {
            mask->disTouch = false;
            mask->mNeedUpdate = false;
            mask->setClip(nullptr, false);
        }
        applyShown();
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
        applyShown();
        return;
    }
    place(30);
}

void GuidView::updateClip() {
    if (!m_hasTarget || !mClip) return;
    if (!targetShows()) {
        standDown("its target is gone or hidden");
        return;
    }
    if (place(15))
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
