#pragma once
// An anchor node of the illustrated scene's template: where the picture pans
// and zooms to for one line, and how long the line's entrance waits and runs.
// Pure data set in the template; read by insetView when it stages the line.
//
// Template: <CinemaPointItem playAnim="true" delayTime="0" time="0.8" scale="1,1,1" pivot="0,0"/>
#include "engine/component.h"
#include "engine/math.h"

class CinemaPointItem : public engine::Component {
public:
    bool m_playAnim = true;
    float m_delayTime = 0;
    float m_time = 0;
    engine::Vec3 m_scale{1, 1, 1};
    engine::Vec2 m_pivot{0, 0};

    void configure(const engine::TemplateNode& node) override;
};
