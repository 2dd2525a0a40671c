#pragma once
// Progress notices opened on top of the current screen: the level-up notice
// (view 2005), the room-unlocked notice (2014) and the rating prompt (2012).
// Each reads the fields its opener set in onStart and lives until its close
// button; only the rating prompt keeps state, in the preference store.
#include <functional>
#include <string>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

class addLevelView : public zorv::UI::BaseUI {
public:
    void onStart() override;

    engine::Handle<engine::GameObject> m_closeBtn;
    engine::Handle<engine::GameObject> m_rewardPawn;
    std::string m_imgName; // picture of the rack stage unlocked at the new level, "" when none
};

class UnlockRoomView : public zorv::UI::BaseUI {
public:
    using Callback = std::function<void(zorv::room_type)>;
    // Nothing for room type -1; otherwise opens the notice with the callback
    // the picture tap runs once.
    static UnlockRoomView* showMsg(zorv::room_type type, Callback endcallback);
    void onStart() override;

    zorv::room_type m_type = zorv::room_type::type_none;
    Callback mCallback;
    engine::Handle<engine::GameObject> m_icon;
};

class RateView : public zorv::UI::BaseUI {
public:
    // Opens the prompt unless the player rated, saw it today or saw it five times.
    static engine::GameObject* showRateView();
    void onStart() override;
};
