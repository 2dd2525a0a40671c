#pragma once
// The shops' player actions, apart from their screens: buying a cat, taking
// the free gift box, buying a prop in the shop or an offer in the cube shop,
// claiming the day's sign-in reward, spinning the lucky wheel and paying for
// a capsule draw. Each has a query canX() that says whether it may happen now
// and why not; the action X() asks the same query, changes the player's
// state, saves and broadcasts as the shop always did, and returns the same
// answer. A refusal changes nothing. The screens call these, then redraw or
// show the refusal.
#include <vector>

#include "data/player/ActionResult.h"
#include "engine/datetime.h"
#include "shop/CapsuleDraw.h"

class choujiang;

namespace zorv::Common {
class DailySign;
}

namespace shopactions {

// ---- Cat shop ----
// The gold a cat costs now: its row's cost raised by the purchases so far,
// halved while the discount is on. The shop shows it; buyCat charges it.
double catPrice(int catIdx);
// The tutorial's buy is free; any other costs catPrice.
enum class CatBuyKind { CatBuyKind_paid, CatBuyKind_tutorial };
ActionResult canBuyCat(int catIdx, CatBuyKind kind = CatBuyKind::CatBuyKind_paid);
// Puts the cat on the board, gives its experience (a level-up opens its
// dialog), takes the gold and, while the discount is on, one discount prop;
// counts the purchase, shortens the flying bonus once and merges at once
// while automatic merging runs.
ActionResult buyCat(int catIdx, CatBuyKind kind = CatBuyKind::CatBuyKind_paid);
// The cat offered for a video, once it has paid: on the board for free,
// counted as a purchase, the offer's clock started again and saved.
ActionResult canTakeFreeCat(int catId);
ActionResult takeFreeCat(int catId);
// The free gift box: every few hours, while the board has room.
double freeCageSecondsLeft(const engine::DateTime& now);
ActionResult canGetFreeCage(const engine::DateTime& now);
ActionResult getFreeCage(const engine::DateTime& now);
// The experience of a new cat from the shop; a level-up opens its dialog.
void grantCatExp(int catId);
// A bought cat merges at once while automatic merging runs.
void autoCompoundIfRunning();

// ---- Shop props ----
// Gold or diamonds as the prop's row says; the discount coupon once a day.
double discountCouponSecondsLeft(const engine::DateTime& now);
ActionResult canBuyProp(int propId, const engine::DateTime& now);
ActionResult buyProp(int propId, const engine::DateTime& now);

// ---- Cube shop ----
// Offer `offer` of today's list: a booster, or a skin not owned yet, for cubes.
ActionResult canBuyCubeOffer(int offer);
ActionResult buyCubeOffer(int offer);

// ---- Daily sign-in ----
// Today's row of the player's sign-in group; null when the table has none.
const zorv::Common::DailySign* dailySignRow(int day);
// Once a day. The claim grants the day's bundle with its popup; the screen
// runs the tutorial's part around it.
ActionResult canClaimDailySign();
ActionResult claimDailySign();

// ---- Lucky wheel ----
// A spin while today's spins last and the wait after the last one is over.
// The video before it and the pointer's turn stay with the wheel's screen.
ActionResult canSpinWheel();
// Asks the same, draws the prize's sector of the wheel's sectors (the
// table's, as the wheel holds them) and counts the spin with its time (a spin
// counts before its prize is given); *sector is the drawn index. No sectors:
// refused as sold out, nothing counted.
ActionResult spinWheel(const std::vector<choujiang>& sectors, int* sector);

// ---- Capsule machine ----
// The low tier: closed when today's draws are used or nothing can come out,
// waiting during the gap after the last draw.
ActionResult canDrawLow(const CapsuleDraw& machine, const engine::DateTime& now);
// The high tier: diamonds enough for the draw's price and a prize to draw.
ActionResult canDrawHigh(const CapsuleDraw& machine, CapsuleDraw::HighDraw draw);
// Takes the diamonds of a high draw; the machine then draws the prizes.
ActionResult payHighDraw(const CapsuleDraw& machine, CapsuleDraw::HighDraw draw);

} // namespace shopactions
