/*
 * Keeps a catalogue of what a player can get to see and notes when and how each item was first
 * reached. The constructor fills it from fixed tables, and reach() marks items by their key,
 * adding those it does not find. The items sit in a vector in the order they were added, with a
 * map from key to position beside it; nothing is removed, so the positions stay valid. The counts,
 * the list of missed items and the tab-separated report are all read from that vector.
 */
#include "Coverage.h"

#include <cstdio>
#include <utility>

namespace {

// A row of the view table. An empty reason in unreachable means the screen can be reached; the
// strings must not be null, because std::string objects are built from them.
struct Screen {
    int id;
    const char* label;
    const char* unreachable;
};

// The view table, with what the shipped game does not let a player open and why.
const Screen kScreens[] = {
    {0, "title screen", ""},
    {2, "main screen (board)", ""},
    {3, "new cat", ""},
    {4, "shelf restyling", "a handler with no caller: the main screen's restyling handler is attached to no button"},
    {1001, "cage upgrade", ""},
    {1002, "gift box", ""},
    {1003, "off-line earnings", ""},
    {1004, "flying bonus", ""},
    {1005, "rooms (decoration screen)", ""},
    {1006, "capsule machine", ""},
    {1007, "shop", ""},
    {2001, "profile", "no opener: nothing in the game opens the profile"},
    {2002, "settings", ""},
    {2003, "cat handbook", ""},
    {2004, "cat shop", ""},
    {2005, "level up", ""},
    {2006, "daily sign-in", ""},
    {2007, "story scene", ""},
    {2008, "lucky wheel", ""},
    {2009, "achievements", ""},
    {2010, "reward popup", ""},
    {2011, "message box", ""},
    {2012, "rating prompt", ""},
    {2013, "unlock notice", ""},
    {2014, "room unlocked", ""},
    {2015, "travel", ""},
    {2016, "booster offer", ""},
    {2017, "illustrated story", ""},
    {2018, "travel picture", "no picture to tap: no journey collects a travel picture, the list of pictures changes only through the save file"},
    {2019, "gift code", "a handler with no caller and a button hidden at start: the settings pop-up hides its gift-code entry"},
    {2020, "prize list", ""},
    {2021, "travel box", ""},
    {2022, "travel event", ""},
    {2023, "cube shop", ""},
    {2024, "advert offer", ""},
};

// The position is the room's number in its key, and the constructor's loop runs to 5, so a room
// added here needs that bound raised as well.
const char* const kRooms[] = {"living room", "bedroom", "study", "garret", "backyard"};
constexpr int kTravelPlaces = 3;

} // namespace

// The keys must match those the explorer passes to reach() letter for letter. With a different
// spelling the reached item would be added as a second one, and the one listed here would stay
// missed.
Coverage::Coverage() {
    // The row for 2003 becomes the key "screen 2003" with the label "cat handbook (2003)".
    for (const Screen& s : kScreens)
        add(CoverageKind::Screen, "screen " + std::to_string(s.id), std::string(s.label) + " (" + std::to_string(s.id) + ")",
            s.unreachable);
    for (int r = 0; r < 5; ++r) add(CoverageKind::Room, "room " + std::to_string(r), kRooms[r]);
    // Keys count from 0 and labels from 1: "place 0" is shown as "travel place 1, open".
    for (int p = 0; p < kTravelPlaces; ++p)
        add(CoverageKind::TravelPlace, "place " + std::to_string(p), "travel place " + std::to_string(p + 1) + ", open");
    const char* const tabs[] = {"cats", "accessories", "pictures"};
    // The order follows the numeric values of the handbook's tabs, which the explorer puts into
    // its keys.
    for (int t = 0; t < 3; ++t) add(CoverageKind::HandbookTab, "handbook tab " + std::to_string(t), std::string("handbook, ") + tabs[t]);
    add(CoverageKind::ShopPage, "shop packs", "shop, diamond packs");
    add(CoverageKind::ShopPage, "shop boosters", "shop, boosters");
    add(CoverageKind::ShopPage, "cat shop", "cat shop");
    add(CoverageKind::ShopPage, "cube shop", "cube shop");
    add(CoverageKind::PrizeList, "prizes 0", "prize list, the low pool");
    add(CoverageKind::PrizeList, "prizes 1", "prize list, the high pool");
    add(CoverageKind::Panel, "panel settings menu", "main screen, the settings pop-up");
    // The key ends in the name of the panel's object, which the explorer looks up to see whether
    // it is shown.
    add(CoverageKind::Panel, "panel changeRoomPanel", "rooms, room switcher");
    add(CoverageKind::Panel, "panel changeSkinTipsPanel", "rooms, skin mode");
    add(CoverageKind::Panel, "panel changeSkinPanel", "rooms, skins of a piece");
    add(CoverageKind::Panel, "panel catListPanel", "rooms, cats to seat");
    add(CoverageKind::Panel, "panel buyPanel", "rooms, buying a piece");
    // The word "travel" keeps this key apart from the rooms' panel of the same name; without it
    // add() would drop this item as a duplicate.
    add(CoverageKind::Panel, "panel travel catListPanel", "travel, choosing the traveller");
    add(CoverageKind::Panel, "panel travel tipsPanel", "travel, the traveller sits on a piece");
    add(CoverageKind::Panel, "panel handbook card", "handbook, a cat's card");
    add(CoverageKind::Panel, "panel video", "rewarded advert video");
}

// The first entry for a key wins: a second add changes neither its label nor its reason, so
// callers may offer the same item again and again.
void Coverage::add(CoverageKind kind, std::string key, std::string label, std::string unreachable) {
    if (m_index.contains(key)) return;
    // The index takes its copy of the key, and the size before the push as its position, before
    // the next line moves the key away.
    m_index.emplace(key, m_items.size());
    m_items.push_back(CoverageItem{kind, std::move(key), std::move(label), std::move(unreachable), -1, {}});
}

// Only the first time counts; later calls leave the time and the trail alone. The game time must
// not be negative, since a negative time is the mark for "not reached".
bool Coverage::reach(CoverageKind kind, const std::string& key, double gameSeconds, const std::string& trail) {
    if (!m_index.contains(key)) add(kind, key, key + " (not in the catalogue)");
    // Looked up after the possible add, which may move the vector's items and would leave an
    // earlier reference dangling.
    CoverageItem& item = m_items[m_index.at(key)];
    if (item.reachedAt >= 0) return false;
    item.reachedAt = gameSeconds;
    item.trail = trail;
    // Counts items of every kind, also those from outside the catalogue. The explorer compares
    // this total before and after a tap to see whether the tap showed something new.
    ++m_reached;
    return true;
}

// Items marked unreachable count here if they were reached after all, so this number can exceed
// reachable() for the same kind.
int Coverage::reached(CoverageKind kind) const {
    int n = 0;
    for (const CoverageItem& i : m_items) n += i.kind == kind && i.reachedAt >= 0;
    return n;
}

// Items that reach() added carry no reason and so count as reachable. Of the 35 screens in the
// table four have a reason, which leaves 31.
int Coverage::reachable(CoverageKind kind) const {
    int n = 0;
    for (const CoverageItem& i : m_items) n += i.kind == kind && i.unreachable.empty();
    return n;
}

// The pointers lead into the item vector and hold only until the next item is added.
std::vector<const CoverageItem*> Coverage::missed() const {
    std::vector<const CoverageItem*> out;
    for (const CoverageItem& i : m_items)
        if (i.unreachable.empty() && i.reachedAt < 0) out.push_back(&i);
    return out;
}

const char* Coverage::kindName(CoverageKind kind) {
    // With no default case, compilers that check enum switches can warn when a new kind has no
    // name here.
    switch (kind) {
    case CoverageKind::Screen: return "screens";
    case CoverageKind::Room: return "rooms";
    case CoverageKind::TravelPlace: return "travel places";
    case CoverageKind::HandbookTab: return "handbook tabs";
    case CoverageKind::HandbookPage: return "handbook pages";
    case CoverageKind::ShopPage: return "shop pages";
    case CoverageKind::PrizeList: return "prize lists";
    case CoverageKind::Panel: return "panels";
    }
    return "?";
}

// The order in which the kinds are reported. A new kind must be added by hand, or it is left out
// of that report.
const std::vector<CoverageKind>& Coverage::kinds() {
    static const std::vector<CoverageKind> all = {CoverageKind::Screen,       CoverageKind::Room,
                                                  CoverageKind::TravelPlace,  CoverageKind::HandbookTab,
                                                  CoverageKind::HandbookPage, CoverageKind::ShopPage,
                                                  CoverageKind::PrizeList,    CoverageKind::Panel};
    return all;
}

std::string Coverage::tsv() const {
    std::string out;
    for (const CoverageItem& i : m_items) {
        char at[32];
        // Whole seconds, rounded; an item not reached shows as -1, which differs from one reached
        // at the very start, shown as 0.
        std::snprintf(at, sizeof at, "%.0f", i.reachedAt);
        // Nothing is escaped, so keys, labels, reasons and trails must hold no tabs or line
        // breaks, or the columns shift.
        out += std::string(kindName(i.kind)) + "\t" + i.key + "\t" + i.label + "\t" + i.unreachable + "\t" + at + "\t" +
               i.trail + "\n";
    }
    return out;
}
