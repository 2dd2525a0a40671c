#pragma once
// What of the game a player has reached: every screen of the view table,
// every room, travel place, handbook tab and page, shop page, prize list and
// panel a screen opens over itself, each with the game time it was first
// reached and the moves that led there. Items the shipped game cannot show by
// design carry the reason and never count as missed.
#include <map>
#include <string>
#include <vector>

enum class CoverageKind { Screen, Room, TravelPlace, HandbookTab, HandbookPage, ShopPage, PrizeList, Panel };

struct CoverageItem {
    CoverageKind kind;
    std::string key;   // stable across runs ("screen 2003", "room 1", "handbook 0/2")
    std::string label; // in words
    std::string unreachable; // why the shipped game never shows it; empty when it can
    double reachedAt = -1;   // game seconds; negative: not reached
    std::string trail;       // the moves that led there
};

class Coverage {
public:
    // The catalogue of the shipped game: the view table, the five rooms, the
    // travel places, the handbook's tabs, the shops' pages, the two prize lists
    // and the panels. Handbook pages join when the handbook tells how many it has.
    Coverage();

    // Adds an item unless it is there.
    void add(CoverageKind kind, std::string key, std::string label, std::string unreachable = {});
    // Records the first time an item is reached; true when this is that time.
    // A key missing from the catalogue is added (and listed as found outside it).
    bool reach(CoverageKind kind, const std::string& key, double gameSeconds, const std::string& trail);
    bool has(const std::string& key) const { return m_index.contains(key); }

    int reached() const { return m_reached; }
    int reached(CoverageKind kind) const;
    int reachable(CoverageKind kind) const;
    // The reachable items not reached.
    std::vector<const CoverageItem*> missed() const;
    const std::vector<CoverageItem>& items() const { return m_items; }

    // One line per item, tab-separated: kind, key, label, reason, game seconds, trail.
    std::string tsv() const;
    static const char* kindName(CoverageKind kind);
    static const std::vector<CoverageKind>& kinds();

private:
    std::vector<CoverageItem> m_items;
    std::map<std::string, std::size_t> m_index;
    int m_reached = 0;
};
