#pragma once
// A stand-alone bonus button with a simpler reward: a tap either shows a
// gold amount rising from the button (then pays it, saves and removes the
// button) or opens the flying bonus dialog with a random reward.
// Nothing in the game places it; it lives with its button object.
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class FlyCat : public engine::Component {
public:
    static constexpr int GOLD_NUM_MIN = 1;
    static constexpr int GOLD_NUM_MAX = 1000;

    void onStart() override;
    void keyClick();
    void playGetGoldAnim();

    engine::Handle<engine::Button> m_flyCatBtn;
    engine::Handle<engine::Image> m_eftImg;
    engine::Handle<engine::Text> m_num;

private:
    bool m_playing = false; // one gold animation per button
};
