#pragma once
// A skeleton drawn in the world, on a scene object (cats on the board, cages,
// gift boxes). Built in onCreate from its settings; animated every frame while
// active. Its listeners and track callbacks end with it: a destroyed skeleton
// never reports another event.
//
// Template: <SkeletonAnimation skeleton="cat_3" skin="default" animation="standby"
//            loop="true" timeScale="1" freeze="false" unscaledTime="false" color="#ffffff"/>
#include "engine/component.h"
#include "engine/skeleton/skeleton_player.h"

namespace engine {

class SkeletonAnimation : public Component, public SkeletonPlayer {
public:
    void configure(const TemplateNode& node) override;
    void onCreate() override;
    void onUpdate(float dt) override;
};

} // namespace engine
