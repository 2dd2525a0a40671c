// The room drawing and the purchase: owned pieces show their picture and
// seats, only pieces whose unlock list is owned in the same room are offered,
// a purchase pays love once, may open a new room, and is refused when the
// love is short, the piece is owned already or its room is locked.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/skeleton/skeleton_graphic.h"
#include "framework/bus/BroadcastRecorder.h"
#include "game/dialogs/ProgressNotices.h"
#include "tests/decoration/DecoScreenFixture.h"

namespace decoscreentest {
namespace {

enum class Shown { Owned, Buyable, Hidden };

// Reads the state from the piece's own flags: an inactive node is Hidden; otherwise exactly one of
// img_config and btn_buy must be active. Both or neither records a failure, so the Hidden returned
// then cannot let a test pass by accident. Skin mode turns btn_buy off on an offered piece, so use
// this only outside that mode.
Shown stateOf(engine::GameObject* piece) {
    if (!piece->activeSelf()) return Shown::Hidden;
    if (piece->find("img_config")->activeSelf() && !piece->find("btn_buy")->activeSelf()) return Shown::Owned;
    if (!piece->find("img_config")->activeSelf() && piece->find("btn_buy")->activeSelf()) return Shown::Buyable;
    ADD_FAILURE() << piece->name() << " is drawn half owned, half offered";
    return Shown::Hidden;
}

using RoomPurchase = DecoScreenTest;

TEST_F(RoomPurchase, ANewPlayersLivingRoomOffersOnlyWhatItsOwnPiecesUnlock) {
    DecorationMainView& v = openScreen();
    const struct {
        int id;
        Shown shown;
    } rows[] = {{kSofa, Shown::Owned},       {kRug, Shown::Buyable},   {kSmallSofa, Shown::Buyable},
                {kCatTree, Shown::Buyable}, // needs the sofa, owned
                {kLamp, Shown::Hidden},     // needs the rug
                {kClock, Shown::Hidden}};
    // The message names the row's piece, as one line checks six pieces.
    for (const auto& r : rows) EXPECT_EQ(stateOf(piece(v, r.id)), r.shown) << row(r.id).m_objName;
    // The sofa's three seats are empty: each offers to seat a cat.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(seat(v, kSofa, i)->find("btn_addCat")->activeSelf());
        EXPECT_FALSE(seat(v, kSofa, i)->find("img_icon")->activeSelf());
    }
}

TEST_F(RoomPurchase, AnUnlockIdOwnedInAnotherRoomDoesNotCount) {
    // The bedroom's nightstand needs the bed (6); owning a bed id in the living room does not unlock it.
    PlayerData::m_playerDecorationsDic[room_type::type_bedroom];
    // The list already holds the sofa; the extra entry needs only its id. The bedroom was opened
    // above by operator[], which inserts an empty list: a room counts as open as soon as it has an
    // entry.
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom].push_back(PlayerDecoration{});
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom].back().m_id = 6;
    DecorationMainView& v = openScreen();
    v.openRoom(room_type::type_bedroom);
    // Id 6 in the living room does not make the bed owned here either, so it is still for sale. A
    // search across all rooms would draw it as Owned and offer the nightstand (7).
    EXPECT_EQ(stateOf(piece(v, 6)), Shown::Buyable);
    EXPECT_EQ(stateOf(piece(v, 7)), Shown::Hidden);
}

TEST_F(RoomPurchase, ASeatedCatShowsItsSkeletonAndRedrawsReuseIt) {
    // Seats are numbered from 1 in the nodes and from 0 in m_catIds, so index 1 is the seat
    // fetched below as number 2. Entry 0 of the room's list is the sofa.
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom][0].m_catIds[1] = 1;
    DecorationMainView& v = openScreen();
    engine::GameObject* s = seat(v, kSofa, 2);
    EXPECT_FALSE(s->find("btn_addCat")->activeSelf());
    ASSERT_TRUE(s->find("img_icon")->activeSelf());
    // The picture is made transparent and not switched off: the skeleton hangs under it, and an
    // inactive parent would hide the cat as well.
    EXPECT_FLOAT_EQ(s->find("img_icon")->getComponent<engine::Image>()->color().a, 0);
    v.updateRoom();
    v.updateRoom();
    // Counted by hand because find() gives back a single node and would not notice a second
    // skeleton added by a redraw.
    std::size_t skeletons = 0;
    for (std::size_t i = 0; i < s->find("img_icon")->childCount(); ++i)
        skeletons += s->find("img_icon")->child(i)->name() == "catspine";
    EXPECT_EQ(skeletons, 1u);
    auto* sk = s->find("img_icon/catspine")->getComponent<engine::SkeletonGraphic>();
    ASSERT_NE(sk, nullptr);
    EXPECT_FLOAT_EQ(s->find("img_icon/catspine")->transform().localScale().x, 0.9f);
}

// A redraw that adds its handler without dropping the earlier one would make a single tap act
// several times, for example buy twice. The listener counts are taken after several redraws and a
// mode change, so such a leftover shows as a count above 1.
TEST_F(RoomPurchase, RedrawsLeaveOneHandlerOnEveryButton) {
    DecorationMainView& v = openScreen();
    for (int i = 0; i < 3; ++i) v.updateRoom();
    v.keyChangeFurniture();
    v.updateRoom();
    auto handlers = [](engine::GameObject* o) { return o->getComponent<engine::Button>()->onClick().listenerCount(); };
    EXPECT_EQ(handlers(piece(v, kRug)->find("btn_buy")), 1u);
    EXPECT_EQ(handlers(seat(v, kSofa, 1)->find("btn_addCat")), 1u);
    EXPECT_EQ(handlers(v.m_roomBg->child(0)->find("slotPos/sofa/btn_changeSkin")), 1u);
    // One buy panel serves different pieces, so filling it again must replace the handler of the
    // previous filling.
    v.updateBuyPanel(kRug);
    v.updateBuyPanel(kRug);
    EXPECT_EQ(handlers(v.m_buyPanel->find("btn_buy")), 1u);
}

TEST_F(RoomPurchase, TheBuyPanelShowsThePieceAndWantsEnoughLove) {
    // One love short of the cat tree's 1500, the closest case in which the button must stay
    // greyed.
    PlayerData::setLove(1499);
    DecorationMainView& v = openScreen();
    click(piece(v, kCatTree)->find("btn_buy"));
    settle(40);
    ASSERT_TRUE(v.m_buyPanel->activeSelf());
    EXPECT_EQ(textOf(v.m_buyPanel->findDeep("txt_name")), row(kCatTree).m_name);
    EXPECT_EQ(textOf(v.m_buyPanel->findDeep("txt_slotNum")), "X2");
    EXPECT_EQ(textOf(v.m_buyPanel->findDeep("txt_price")), "1500");
    EXPECT_EQ(v.m_buyPanel->findDeep("img_fur")->getComponent<engine::Image>()->sprite()->path, row(kCatTree).m_buyIcon);
    EXPECT_FALSE(interactable(v.m_buyPanel->find("btn_buy")));

    // Tapped anyway (the button is only greyed): nothing is paid or bought.
    click(v.m_buyPanel->find("btn_buy"));
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 1499);
    EXPECT_EQ(owned(room_type::type_livingRoom), std::vector<int>{kSofa});
}

TEST_F(RoomPurchase, BuyingPaysOnceAndUnlocksTheNextPieces) {
    PlayerData::setLove(1000);
    DecorationMainView& v = openScreen();
    // Has to exist before the purchase, since it records only what is broadcast during its
    // lifetime.
    zorv::BroadcastRecorder fish{GameData::BROADCAST_REFRESH_FISH};
    v.updateBuyPanel(kRug);
    click(v.m_buyPanel->find("btn_buy"));
    click(v.m_buyPanel->find("btn_buy")); // a second tap while the panel closes
    // Goes past the panel and its button, so here only the purchase's own ownership check can
    // refuse.
    v.buyFurniture(kRug);                  // or a stray call: the piece is owned now
    settle(40);
    // 1000 - 300 = 700. Each repeated purchase that got through would take another 300, leaving
    // 400 or 100.
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 700);
    EXPECT_EQ(owned(room_type::type_livingRoom), (std::vector<int>{kSofa, kRug}));
    EXPECT_TRUE(PlayerData::checkDecorationSkin(row(kRug).m_skinIds[0]));
    EXPECT_EQ(stateOf(piece(v, kRug)), Shown::Owned);
    EXPECT_EQ(stateOf(piece(v, kLamp)), Shown::Buyable);
    EXPECT_FALSE(v.m_buyPanel->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(zorv::Global::mWritePath + "gamedata.assets"));
    // Asserted and not just expected, because the next lines dereference the last broadcast.
    ASSERT_EQ(fish.count(GameData::BROADCAST_REFRESH_FISH), 1u);
    ASSERT_TRUE(fish.last(GameData::BROADCAST_REFRESH_FISH)->payload);
    EXPECT_EQ(fish.last(GameData::BROADCAST_REFRESH_FISH)->payload->getValue<int>("type", -1), 5);
    const std::vector<std::string> sent = analytics();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "unlock_type_livingRoom|decoration,0"), 1);
}

TEST_F(RoomPurchase, TheCatTreeOpensTheBedroomOnceAndItsDialogShowsIt) {
    PlayerData::setLove(5000);
    DecorationMainView& v = openScreen();
    v.updateBuyPanel(kCatTree);
    click(v.m_buyPanel->find("btn_buy"));
    settle(5);
    ASSERT_TRUE(PlayerData::m_playerDecorationsDic.contains(room_type::type_bedroom));
    // The room is opened with an empty list: being open and owning something in it are separate
    // facts.
    EXPECT_TRUE(PlayerData::m_playerDecorationsDic[room_type::type_bedroom].empty());
    auto* dialog = dynamic_cast<UnlockRoomView*>(top());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->mCallback);
    // Called directly in place of a tap on the picture; it must bring the screen behind the dialog
    // to the new room.
    dialog->mCallback(room_type::type_bedroom); // the dialog's picture tapped
    EXPECT_EQ(v.m_curSelectType, room_type::type_bedroom);
    EXPECT_EQ(stateOf(piece(v, 6)), Shown::Buyable);
}

TEST_F(RoomPurchase, APieceOpeningARoomAlreadyOpenOpensNoDialog) {
    PlayerData::setLove(5000);
    // Inserts the empty list beforehand, so the cat tree finds its room open. The piece is still
    // paid for, 5000 - 1500 = 3500; only the dialog is left out.
    PlayerData::m_playerDecorationsDic[room_type::type_bedroom];
    DecorationMainView& v = openScreen();
    v.updateBuyPanel(kCatTree);
    click(v.m_buyPanel->find("btn_buy"));
    settle(5);
    EXPECT_EQ(dynamic_cast<UnlockRoomView*>(top()), nullptr);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 3500);
}

TEST_F(RoomPurchase, NothingIsBoughtIntoALockedRoom) {
    PlayerData::setLove(1e9);
    DecorationMainView& v = openScreen();
    // Set directly, without openRoom, to bring the purchase to a room that has no list.
    v.m_curSelectType = room_type::type_backyard; // locked: no list for it
    v.buyFurniture(24);
    // Guards against a lookup with operator[] in the purchase: it would insert an empty list and
    // so open the room even though nothing was bought.
    EXPECT_FALSE(PlayerData::m_playerDecorationsDic.contains(room_type::type_backyard));
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 1e9);
}

TEST_F(RoomPurchase, TheSkinModeSwapsSeatAndBuyButtonsForSkinButtons) {
    // With a cat in seat 1 and seat 2 empty, both kinds of seat are covered: the cat's picture
    // stops taking taps and the empty seat's add button goes away.
    PlayerData::m_playerDecorationsDic[room_type::type_livingRoom][0].m_catIds[0] = 1;
    DecorationMainView& v = openScreen();
    click(v.node("bottomPanel/btn_changeFurniture"));
    engine::GameObject* skin = v.m_roomBg->child(0)->find("slotPos/sofa/btn_changeSkin");
    EXPECT_TRUE(skin->activeSelf());
    EXPECT_TRUE(v.skins().m_changeSkinTipsPanel->activeSelf());
    EXPECT_FALSE(piece(v, kRug)->find("btn_buy")->activeSelf());
    EXPECT_FALSE(seat(v, kSofa, 2)->find("btn_addCat")->activeSelf());
    EXPECT_FALSE(interactable(seat(v, kSofa, 1)->find("img_icon")));
    click(skin);
    EXPECT_TRUE(v.skins().m_changeSkinPanel->activeSelf());
    EXPECT_FALSE(v.skins().m_changeSkinTipsPanel->activeSelf());
    // The two close buttons undo different steps. Closing the panel only returns to the banner,
    // with skin mode still on; closing the banner ends the mode and brings back the buy and seat
    // buttons.
    click(v.node("changeSkinPanel/btn_close"));
    EXPECT_TRUE(v.skins().m_changeSkinTipsPanel->activeSelf());
    click(v.node("changeSkinTipsPanel/btn_close"));
    EXPECT_FALSE(skin->activeSelf());
    EXPECT_TRUE(piece(v, kRug)->find("btn_buy")->activeSelf());
    EXPECT_TRUE(interactable(seat(v, kSofa, 1)->find("img_icon")));
}

} // namespace
} // namespace decoscreentest
