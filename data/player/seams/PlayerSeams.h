#pragma once
// Where the player's state reaches screens and managers of the game layer,
// which sits above it: the game layer installs these when the screen or
// manager comes to exist and clears them when it goes. Until then they are
// empty and the player's state goes on without them (a grant without its
// popup, a booster whose board merges at the next occasion).
#include <functional>

class PlayerSeams {
public:
    PlayerSeams() = delete;

    // Opens the reward popup (view 2010) showing bundle itemId: the game
    // layer's UIManager::LoadDialg(2010) followed by rewardView::setRewardId(itemId, false, null).
    inline static std::function<void(int itemId)> showRewardPopup;

    // ICatCompoundManager::Instance()->AutoCompound(); set exactly while a
    // merge-mode manager exists (never during the decoration mode).
    inline static std::function<void()> autoCompound;

    // cinemaView::showCinema(idx) with no callbacks: starts story scene idx.
    inline static std::function<void(int idx)> showCinema;

    static void clear() {
        showRewardPopup = nullptr;
        autoCompound = nullptr;
        showCinema = nullptr;
    }
};
