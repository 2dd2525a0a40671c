/*
 * Animates two illustrated groups: a street scene with a single move, and a diary that opens,
 * zooms into its room and gives way to a person. find must run first to fill the handles; stage
 * then picks the animation by group and line. The diary lines build on each other, each starting
 * from the colours and scales the one before left. Longer steps are chained through tween
 * completions that capture this, so the object must outlive them, and the playing flag is held
 * from the start of such a line until its chain ends.
 */
#include "story/DiaryStaging.h"

#include <string>
#include <utility>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "story/CinemaPointItem.h"

using engine::Ease;
using engine::Tween;
using engine::WidgetTween;

namespace {

constexpr engine::Color WHITE_CLEAR{1, 1, 1, 0};
// The design width the room picture is fitted to.
constexpr float DESIGN_WIDTH = 720;

template <class T>
engine::Handle<T> lookUp(engine::GameObject& under, std::string_view path) {
    // A missing node and a missing component are treated alike: one log entry and an empty handle,
    // which the steps below skip or work around.
    engine::GameObject* node = under.find(path);
    T* comp = node ? node->getComponent<T>() : nullptr;
    if (!comp) engine::Log::error("insetView: the diary staging lacks \"" + std::string(path) + "\"");
    return engine::Handle<T>(comp);
}

// White, transparent; shown when show.
template <class T>
void prepare(const engine::Handle<T>& g, bool show) {
    if (!g) return;
    g->setColor(WHITE_CLEAR);
    if (show) g->gameObject().setActive(true);
}

template <class T>
Tween fade(const engine::Handle<T>& g, float alpha, float seconds) {
    // A missing widget gives an empty tween, so callers that continue on completion test valid()
    // first.
    return g ? WidgetTween::fade(*g, alpha, seconds) : Tween{};
}

} // namespace

void DiaryStaging::find(engine::GameObject& inset, engine::GameObject& root) {
    m_inset = engine::Handle<engine::GameObject>(&inset);
    m_diaryClose = lookUp<engine::Image>(inset, "img_diaryclose");
    m_diaryOpen = lookUp<engine::Image>(inset, "img_diaryopen");
    m_mask = lookUp<engine::RectTransform>(inset, "img_mask");
    m_room = lookUp<engine::Image>(inset, "img_mask/img_room");
    m_pinwheel = lookUp<engine::SkeletonGraphic>(inset, "img_mask/img_room/fengcheEft");
    m_person = lookUp<engine::SkeletonGraphic>(root, "img_person");
    m_leaf = engine::Handle<engine::GameObject>(root.find("img_leaf"));
    if (!m_leaf) engine::Log::error("insetView: the diary staging lacks \"img_leaf\"");
    m_leaf1 = lookUp<engine::SkeletonGraphic>(root, "img_leaf1");
    m_leaf2 = lookUp<engine::SkeletonGraphic>(root, "img_leaf2");
    m_bottom = lookUp<engine::Image>(root, "bottomImg");
}

// The leaf belongs to the street group alone and is hidden for any other.
void DiaryStaging::showFor(int group) {
    if (engine::GameObject* leaf = m_leaf.get()) leaf->setActive(group == STREET_GROUP);
}

void DiaryStaging::stage(PlayingFlag playing, int group, int line, engine::GameObject* anchor,
                         const CinemaPointItem& item) {
    // The street returns before the playing flag is stored, so its animation never holds that
    // flag.
    if (group == STREET_GROUP) {
        street(anchor, item);
        return;
    }
    if (group != DIARY_GROUP) return;
    m_playing = std::move(playing);
    switch (line) {
    case 0: diaryLine0(); break;
    case 1: diaryLine1(); break;
    case 2: diaryLine2(); break;
    default: break;
    }
}

void DiaryStaging::street(engine::GameObject* anchor, const CinemaPointItem& item) {
    if (!item.m_playAnim || !anchor) return;
    // The person ends at nine tenths of the anchor's scale: an anchor at 2 gives 1.8. The leaf
    // drops 150 units over the same time.
    if (m_person)
        Tween::scale(m_person->gameObject().transform(), anchor->transform().localScale() * 0.9f, item.m_time);
    if (m_leaf) Tween::localMoveBy(m_leaf->transform(), {0, -150, 0}, item.m_time);
}

// Only the closed diary fades in. The room and the open diary are switched on but left
// transparent, ready for diaryLine1 to fade them up.
void DiaryStaging::diaryLine0() {
    prepare(m_diaryClose, true);
    fade(m_diaryClose, 1, 1).setEase(Ease::InSine);
    prepare(m_room, true);
    prepare(m_pinwheel, false);
    prepare(m_diaryOpen, true);
}

void DiaryStaging::diaryLine1() {
    setPlaying(true);
    if (m_inset) Tween::scale(m_inset->transform(), {2, 2, m_inset->transform().localScale().z}, 3)
                     .setEase(Ease::OutCubic);
    // Runs once the mask has reached the centre, or at once when there is no mask. The room's fade
    // stands for the whole cross-fade: its end clears the playing flag, and without a room the
    // flag is cleared directly so it cannot stay set.
    auto opened = [this] {
        fade(m_diaryOpen, 1, 1.5f);
        fade(m_diaryClose, 0, 1.5f);
        fade(m_pinwheel, 1, 1.5f);
        Tween room = fade(m_room, 1, 1.5f);
        if (room.valid())
            room.onComplete([this] { setPlaying(false); });
        else
            setPlaying(false);
    };
    if (!m_mask) {
        opened();
        return;
    }
    Tween::localMove(m_mask->gameObject().transform(), {0, 0, 0}, 3).setEase(Ease::OutCubic).onComplete(opened);
}

void DiaryStaging::diaryLine2() {
    setPlaying(true);
    if (!m_mask || !m_room || !m_diaryOpen) {
        setPlaying(false);
        return;
    }
    engine::RectTransform* room = engine::RectTransform::of(m_room->gameObject());
    const float w = room ? room->size().x : 0;
    // The 2 matches the inset's scale from diaryLine1, so the room ends up as wide as the design:
    // a width of 900 gives k = 720 / 1800 = 0.4, and 900 * 0.4 * 2 = 720. An unknown width keeps k
    // at 1.
    const float k = w > 0 ? DESIGN_WIDTH / (2 * w) : 1;
    Tween::scale(m_mask->gameObject().transform(), k, 3).setEase(Ease::OutCubic);
    engine::Transform& open = m_diaryOpen->gameObject().transform();
    // Keeps the open diary in proportion to the mask: at scale 1.5 and k = 0.4 it goes to 0.6. Its
    // completion starts the next step.
    Tween::scale(open, k * open.localScale().x, 3).setEase(Ease::OutCubic).onComplete([this] {
        if (m_pinwheel) m_pinwheel->state().setAnimation(0, "animation2", true);
        prepare(m_leaf1, true);
        prepare(m_leaf2, true);
        fade(m_leaf1, 1, 2);
        fade(m_leaf2, 1, 2);
        // Checked again because three seconds have passed and the widgets may be gone.
        if (m_mask && m_room) {
            engine::RectTransform* roomRect = engine::RectTransform::of(m_room->gameObject());
            const float h = roomRect ? roomRect->size().y : 0;
            WidgetTween::sizeDelta(*m_mask, {m_mask->sizeDelta().x, 2 * h}, 0.5f);
        }
        fade(m_diaryOpen, 0, 2).onComplete([this] { diaryRoomShown(); });
    });
}

void DiaryStaging::diaryRoomShown() {
    if (m_bottom) {
        engine::GameObject& ground = m_bottom->gameObject();
        if (engine::RectTransform* rect = engine::RectTransform::of(ground)) {
            // With the pivot in the bottom left corner, moving by half the size keeps the picture
            // centred: 720 by 1280 goes to (-360, -640). The later zoom in diaryPersonShown then
            // grows from that corner.
            rect->setPivot({0, 0});
            const engine::Vec2 size = rect->size();
            ground.transform().setLocalPosition({-size.x / 2, -size.y / 2, 0});
        }
        // Drawn right over the picture, under everything else.
        if (m_inset && ground.parent() == m_inset->parent()) {
            const int at = m_inset->siblingIndex();
            // Taking the ground out from below the inset shifts the inset down by one, hence the
            // two cases: ground 1 and inset 4 need index 4, ground 6 and inset 4 need 5.
            ground.setSiblingIndex(ground.siblingIndex() < at ? at : at + 1);
        }
        ground.setActive(true);
    }
    // Also hides the pinwheel, a child of the room; the ground is already on by now.
    if (m_room) m_room->gameObject().setActive(false);
    prepare(m_person, true);
    Tween shown = fade(m_person, 1, 2);
    // Without a person the last step runs directly, otherwise the playing flag would never clear.
    if (!shown.valid()) {
        diaryPersonShown();
        return;
    }
    shown.onComplete([this] { diaryPersonShown(); });
}

void DiaryStaging::diaryPersonShown() {
    if (m_bottom) Tween::scale(m_bottom->gameObject().transform(), 1.3f, 2);
    if (m_person) Tween::scale(m_person->gameObject().transform(), 1.2f, 2);
    if (m_leaf1) Tween::localMoveBy(m_leaf1->gameObject().transform(), {0, 150, 0}, 2);
    if (m_leaf2) Tween::localMoveBy(m_leaf2->gameObject().transform(), {0, 150, 0}, 2);
    // Cleared as the final two-second moves begin, so the line counts as finished while they still
    // run.
    setPlaying(false);
}
