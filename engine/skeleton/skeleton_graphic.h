#pragma once
// A skeleton drawn as a widget inside a canvas (cats in dialogs and lists, the
// title's animated logo, the guide arrow). It is a Graphic: its colour and
// alpha tint the whole skeleton and fade with the widget tweens; its rectangle
// is where it sits and what it answers to taps with. Built in onCreate,
// animated every frame while active; nothing is reported after it is destroyed.
//
// Template: <SkeletonGraphic skeleton="cat_3" animation="standby" loop="true" skin="default"
//            timeScale="1" freeze="false" unscaledTime="false" color="#ffffff" raycastTarget="true"/>
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    // Sizes the rectangle to the skeleton's own width and height.
    void setNativeSize();
    // drawParts() tinted by the widget's colour.
    std::vector<SkeletonDrawPart> widgetDrawParts() const { return drawParts(color()); }

    void configure(const TemplateNode& node) override;
    void onCreate() override;
    void onUpdate(float dt) override;

protected:
    // The skeleton's art is drawn from drawParts(), not as a quad.
    void populateMesh(UiMesh&) const override {}
};

} // namespace engine
