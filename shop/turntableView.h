#pragma once
// The lucky wheel dialog (view 2008), opened from the main screen and the
// decoration screen. Each spin costs one rewarded video, at most
// Global::m_turntableNum spins a day and Global::m_turntableMinute minutes
// apart. A uniform draw in [0, 100] picks a sector by its value band; the
// pointer turns two full turns into that sector's slice and the sector's
// bundle is granted through the reward popup. The spin count and time live in
// the player's state; the dialog holds nothing past its open life.
#include <string>
#include <vector>

#include "engine/datetime.h"
#include "engine/object.h"
#include "framework/ui/BaseUI.h"

// One sector of the wheel: its slice of the pointer's turn, in degrees, the
// band (m_minVal, m_maxVal] of the draw that selects it, and its bundle.
class choujiang {
public:
    choujiang(float minAngle_, float maxAngle_, float minVal, float maxVal, int rewardItem)
        : minAngle(minAngle_), maxAngle(maxAngle_), m_minVal(minVal), m_maxVal(maxVal), m_rewardItem(rewardItem) {}

    float minAngle = 0;
    float maxAngle = 0;
    float m_minVal = 0;
    float m_maxVal = 0;
    int m_rewardItem = 0;
};

class turntableView : public zorv::UI::BaseUI {
public:
    // The eight sectors, index = child index under "rotate".
    static std::vector<choujiang> defaultSectors();
    // The sector a draw r selects: the first band with min < r <= max. A draw
    // on a band's open lower end (r = 0) takes that band; when no band can be
    // drawn at all (every width zero) any sector is taken uniformly. -1 for no sectors.
    static int sectorFor(const std::vector<choujiang>& sectors, float r);
    // "hh:mm:ss" of time1 - time2 (zero when time1 is not later).
    static std::string getTimeStr(engine::DateTime time1, engine::DateTime time2);
    // Spins left today and the wait for the next one (seconds, 0 when over).
    static bool underDailyLimit();
    static double secondsToNextSpin();
    static bool canSpinNow();
    // The label of a sector's bundle: an hour-of-production kind scales by the current production.
    static std::string rewardLabel(int itemId);

    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroyed() override;
    void refreshRewUI();
    void keyRotate();
    void onAdsCallback(bool issuccess, const std::string& paltom);
    void startRotate();
    void getRewardByRotate();
    void keyExit();

    engine::Handle<engine::GameObject> m_root;
    engine::Handle<engine::GameObject> m_rotateGm;
    std::vector<choujiang> random;
    int m_curReward = -1;

private:
    // A spin whose prize is drawn and not yet granted.
    bool m_prizePending = false;
};

// A wheel video that ends after the wheel closed: the spin is
// counted and its prize granted without the pointer (nothing when the daily
// limit or the wait forbids a spin).
void spinWithoutWheel();
