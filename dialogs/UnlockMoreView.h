#pragma once
// The locked-feature notice (view 2013): "reach cat level num to unlock"
// with two cats that merge into one, over and over. Opened on top of the
// current screen by showMsg; closed by its button.
#include "framework/ui/BaseUI.h"

class UnlockMoreView : public zorv::UI::BaseUI {
public:
    // Opens the notice for the cat level num; returns it (null when it cannot open).
    static UnlockMoreView* showMsg(int num);

    void onStart() override;

    int num = 0;
    engine::Handle<engine::GameObject> m_cat1;
    engine::Handle<engine::GameObject> m_cat2;
    engine::Handle<engine::GameObject> m_CAT;
    engine::Handle<engine::GameObject> m_effect;
};
