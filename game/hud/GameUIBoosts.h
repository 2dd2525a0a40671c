#pragma once
// The merge mode's video boosts (double gold, automatic merging, free
// diamonds) and the effects shown while a boost runs: the two effect nodes,
// the pulsing cage button and the falling coins. Owned by GameUI.
#include <functional>
#include <string>

class GameUIAttention;
class GameUIScreen;
class GameUITeach;

class GameUIBoosts {
public:
    // The video step of the tutorial ends here (teach); a tap takes the idle
    // hint's hand away (attention); flushTitle redraws the title bar.
    GameUIBoosts(const GameUIScreen& screen, GameUITeach& teach, GameUIAttention& attention,
                 std::function<void()> flushTitle)
        : m_screen(screen), m_teach(teach), m_attention(attention), m_flushTitle(std::move(flushTitle)) {}

    void keyAdsDouble();
    void adsDoubleCallback(bool issuccess, const std::string& paltom);
    void keyAdAutoComp();
    void adsAutoCompCallback(bool issuccess, const std::string& paltom);
    void keyAdsDiamond();
    void diamondAdsCallBack(bool issuccess, const std::string& paltom);
    void showAddDiamond();
    void showCageBtnSpeedUpTweenAnima();
    void stopCageTween();
    void showSpeedUpEffect();
    void stopCageSpeedUpEffect();
    // A video multiplier or a gold booster of the shop runs.
    static bool goldBoostActive();
    static bool autoMergeActive();

    // Each frame: the effects follow the boosts; a full board stops the cage's pulse.
    void updateBoostEffects(bool cageFull);
    // The coins' state outlives the screen: they stop with it.
    void onDestroyed();

    bool m_isCageTween = false;
    bool m_isSpeedUpEffect = false;

private:
    const GameUIScreen& m_screen;
    GameUITeach& m_teach;
    GameUIAttention& m_attention;
    std::function<void()> m_flushTitle;
};
