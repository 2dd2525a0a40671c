#pragma once
// The capsule machine's draw rules: which prizes may come out, the kind draw
// and the weighted prize pick of each tier, the fixed prizes of the tutorial
// and of the first day, the daily limit with its wait, and the prices. It
// holds the draw state of one opening of the machine and touches no scene
// object, so every rule runs on engine::Random and engine::Clock alone.
// The machine screen derives from it; a fresh state comes with each opening.
#include <map>
#include <utility>
#include <vector>

#include "data/config/ConfigTypes.h"
#include "engine/datetime.h"

namespace zorv::Common {
class RewardItemData;
}

class CapsuleDraw {
public:
    // The prices of the high tier and the size of its big draw.
    static constexpr int kOneHighPrice = 60;
    static constexpr int kTenHighPrice = 600;
    static constexpr int kTenHighCount = 11;
    // The high tier's two buttons; each draw's price is its own, above.
    enum class HighDraw { HighDraw_one, HighDraw_ten };
    static int highPrice(HighDraw draw) { return draw == HighDraw::HighDraw_ten ? kTenHighPrice : kOneHighPrice; }
    // The prize of the tutorial's draw.
    static constexpr int kTeachPrizeId = 23;

    // Whether the low tier can be drawn now: ready, waiting out the gap after
    // the last counted draw, or closed (today's draws used, or nothing to draw).
    enum class LowState { LowState_ready, LowState_waiting, LowState_full };

    // Kind weights of each tier.
    std::map<zorv::Common::ItemType, int> lowPoolDic = defaultKindWeights();
    std::map<zorv::Common::ItemType, int> highPoolDic = defaultKindWeights();
    // Prize ids of the kind drawn for each tier, in table order, and their weight sums.
    std::vector<int> lowDataList;
    std::vector<int> highDataList;
    int lowAllWeight = 0;
    int highAllWeight = 0;
    // The prizes of the first day's draws after the tutorial's, in order.
    std::vector<int> m_firstLoginItemIds{18, 20, 0, 9, 10, 101, 15, 99, 12};
    zorv::pool_type m_curType = zorv::pool_type::type_low;
    bool isSpecial = false;
    bool isTenLottery = false;
    std::vector<int> tenItemList;
    std::vector<int> ornaNewList;
    bool isCaluc = false;

    static std::map<zorv::Common::ItemType, int> defaultKindWeights();

    // A prize may come out unless it is an accessory the player has at the
    // top level or that belongs to a cat not reached yet, or a skin that is
    // owned or offered before the furniture step of the tutorial is done.
    static bool isEligible(const zorv::Common::RewardItemData& row);
    // The kinds each tier can give now, in the order the table first offers them.
    static std::pair<std::vector<zorv::Common::ItemType>, std::vector<zorv::Common::ItemType>> eligibleKinds();
    // One kind for the low tier and one for the high tier.
    std::pair<zorv::Common::ItemType, zorv::Common::ItemType> getPoolItemTypeRandom() const;
    // Draws fresh kinds and rebuilds both prize lists for them.
    void initDataList();
    // A weighted pick from a list whose weights sum to total; -1 for an empty list.
    static int pickPrize(const std::vector<int>& list, int total);
    int pickLow() const { return pickPrize(lowDataList, lowAllWeight); }
    int pickHigh() const { return pickPrize(highDataList, highAllWeight); }

    // The prize of the next low draw: the tutorial's, the first day's next
    // fixed prize (moving that counter on) or a pick; -1 when there is none.
    int nextLowPrize(const engine::DateTime& now);

    LowState lowState(const engine::DateTime& now) const;
    // Whole seconds still to wait before the next low draw (0 when none).
    static int lowSecondsLeft(const engine::DateTime& now);
    // Whether the next low draw is the day's last, which comes from the high
    // tier on any day but the player's first.
    static bool isLastLowOfDay();
    static bool nextLowIsSpecial(const engine::DateTime& now);
    bool canDrawHigh(HighDraw draw) const;
};
