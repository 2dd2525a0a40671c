#pragma once
// The extra staging two illustrated groups run on their person lines: group 9
// opens a diary (closed cover, open pages, a room seen through a mask, a
// pinwheel, leaves, a person and the ground), group 10 moves a person and a
// leaf along with the picture. Owned by the story scene, which finds the nodes
// at set-up and calls stage() right after the picture is staged for a line,
// handing over how to tell it that a diary animation plays (its taps wait).
// The tween chains only touch these nodes and die with the scene.
#include <functional>

#include "engine/object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
} // namespace engine

class CinemaPointItem;

class DiaryStaging {
public:
    static constexpr int DIARY_GROUP = 9;
    static constexpr int STREET_GROUP = 10;

    // Looks the nodes up under the picture and under root; each missing one is logged.
    void find(engine::GameObject& inset, engine::GameObject& root);
    // The street's leaf belongs to group 10 only: every other group plays without it.
    void showFor(int group);
    // Told true when a diary animation starts and false when it is over; may
    // be called after its scene has gone, so it checks for that itself.
    using PlayingFlag = std::function<void(bool playing)>;
    // The staging of a person line of group; nothing for other groups.
    void stage(PlayingFlag playing, int group, int line, engine::GameObject* anchor, const CinemaPointItem& item);

private:
    void diaryLine0();
    void diaryLine1();
    void diaryLine2();
    void diaryRoomShown();
    void diaryPersonShown();
    void street(engine::GameObject* anchor, const CinemaPointItem& item);
    void setPlaying(bool on) {
        if (m_playing) m_playing(on);
    }

    PlayingFlag m_playing;

    engine::Handle<engine::GameObject> m_inset;
    engine::Handle<engine::Image> m_diaryClose;
    engine::Handle<engine::Image> m_diaryOpen;
    engine::Handle<engine::RectTransform> m_mask;
    engine::Handle<engine::Image> m_room;
    engine::Handle<engine::SkeletonGraphic> m_pinwheel;
    engine::Handle<engine::SkeletonGraphic> m_person;
    engine::Handle<engine::GameObject> m_leaf;
    engine::Handle<engine::SkeletonGraphic> m_leaf1;
    engine::Handle<engine::SkeletonGraphic> m_leaf2;
    engine::Handle<engine::Image> m_bottom;
};
