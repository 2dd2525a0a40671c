#pragma once
// The title screen (view 0): tells the host the game has launched, starts
// the social-network service, plays the title animations and, on the first
// tap, loads the scene "Game" with the main merge screen as its first view.
// Opened by the screen manager of the first scene; ends with that scene.
#include <memory>

#include "engine/object.h"
#include "framework/ui/BaseUI.h"

class MainView : public zorv::UI::BaseUI {
public:
    void onStart() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;

    // The tap on the title; runs once.
    void keyContinue();
    bool tapped() const { return m_tapped; }

    engine::Handle<engine::GameObject> m_viewRoot; // "Panel/bg", the tap area
    engine::Handle<engine::GameObject> m_spParent; // "Panel"

private:
    bool m_tapped = false;
};
