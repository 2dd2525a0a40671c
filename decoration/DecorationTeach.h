#pragma once
// The decoration mode's tutorial steps: per step an ordered list of target
// nodes; the guide points at one at a time and each target's own action
// moves it on; after the last target the step is completed. Owned by
// DecorationMainView, which gives it the targets' parent nodes.
#include <map>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

class DecorationTeach {
public:
    explicit DecorationTeach(engine::Component& screen) : m_screen(screen) {}

    // The nodes the steps point into: the living room, the cat list with its
    // cells, the buy panel and the two bars.
    struct Parents {
        engine::GameObject* living = nullptr;
        engine::GameObject* catCells = nullptr;
        engine::GameObject* catList = nullptr;
        engine::GameObject* buyPanel = nullptr;
        engine::GameObject* bottomPanel = nullptr;
        engine::GameObject* topPanel = nullptr;
    };
    void initTeachDic(const Parents& parents);
    // Step id starts here when it is one of this mode's.
    void excuteTeach(int id);
    // The guide moves on to the step's next target, or completes the step.
    void executeTeach();

    engine::Handle<engine::GameObject> mTeachPanel;
    engine::Handle<engine::GameObject> m_teachTargetObj;
    std::map<zorv::Common::teach_Idx, std::vector<engine::Handle<engine::GameObject>>> teachIdxDic;
    int m_teachStep = -1;

private:
    engine::Component& m_screen;
    engine::Handle<engine::GameObject> m_topPanel; // its exchange button shows for the cube shop step
};
