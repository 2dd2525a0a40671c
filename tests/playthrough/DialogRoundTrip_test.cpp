// A new player who has played the tutorial opens every dialog the buttons of
// the rooms and of the board open (and those of the board's pop-up menu), by
// tapping them: opened, closed, opened again, with a second dialog opened over
// it and closed, the screen must come back as it was. No screen or canvas
// stays, no button is lost or left where a tap reaches it; while a dialog is
// open a tap reaches nothing under it, and a dialog opened again shows the
// words it showed the first time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GuidePlayer.h"
#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "tests/scenario/HeadlessGameFixture.h"
#include "tests/support/Screens.h"

namespace {

// What a player could tell apart on screen: the screens open, what a tap
// reaches, the canvases drawn.
struct Look {
    std::vector<int> views;
    std::set<std::string> buttons;
    std::size_t roots = 0; // canvases drawn
};

// The flying bonus comes and goes with time: left out.
bool steady(const engine::GameObject& o) {
    const std::string p = o.pathFromRoot();
    return p.find("flyFish") == std::string::npos;
}

Look look() {
    Look l;
    l.views = testsupport::openViewTypes();
    for (const testsupport::Tappable& t : testsupport::tappables())
        if (steady(*t.object)) l.buttons.insert(t.object->pathFromRoot());
    // Screens and toasts are canvases at the root; the world's effects come and go with time.
    for (const auto& root : engine::Engine::roots())
        l.roots += root->alive() && root->activeInHierarchy() && root->getComponent<engine::Canvas>() ? 1 : 0;
    return l;
}

std::string differences(const Look& a, const Look& b) {
    std::string d;
    if (a.views != b.views) d += " screens " + testsupport::screenStack() + ";";
    for (const std::string& s : a.buttons)
        if (!b.buttons.count(s)) d += " lost " + s + ";";
    for (const std::string& s : b.buttons)
        if (!a.buttons.count(s)) d += " gained " + s + ";";
    if (a.roots != b.roots) d += " canvases " + std::to_string(a.roots) + " -> " + std::to_string(b.roots) + ";";
    return d;
}

// A running clock ("00:09:26") counts on while a dialog is closed: its digits are left out.
std::string withoutClock(std::string text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i + 2] == ':' && std::isdigit(static_cast<unsigned char>(text[i])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
            text[i] = text[i + 1] = '#';
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == ':' && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 2])))
            text[i + 1] = text[i + 2] = '#';
    return text;
}

// The words the top screen shows, in tree order.
std::vector<std::string> wordsOf(engine::GameObject& view) {
    std::vector<std::string> out;
    std::vector<engine::GameObject*> stack{&view};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (auto* t = o->getComponent<engine::Text>()) out.push_back(o->name() + "=" + withoutClock(t->text()));
        for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    }
    return out;
}

bool isClose(const std::string& name) {
    for (const char* n : {"closeBtn", "btn_close", "btn_back", "btn_exit", "giftClose", "Button"})
        if (name == n) return true;
    return false;
}

// The close button of the screen on top that a tap reaches now.
engine::GameObject* closeOfTop() {
    engine::GameObject* top = testsupport::topView();
    if (!top) return nullptr;
    for (const testsupport::Tappable& t : testsupport::tappables()) {
        bool under = false;
        for (const engine::GameObject* p = t.object; p; p = p->parent()) under |= p == top;
        if (under && isClose(t.object->name())) return t.object;
    }
    return nullptr;
}

// A tap, then the frames a player waits; a rewarded video it started is watched to its close button.
void tapAndSettle(GuidePlayer& player, const engine::GameObject& o, int frames = 90) {
    player.tapObject(o);
    player.frames(frames);
    for (int i = 0; i < 10 && engine::GameObject::findGlobal("StandInVideo(Clone)"); ++i) {
        if (engine::GameObject* c = GuidePlayer::videoClose(); c && testsupport::tapReaches(*c)) player.tapObject(*c);
        player.frames(60);
    }
}

class DialogRoundTrip : public HeadlessGameFixture {
protected:
    DialogRoundTrip() : HeadlessGameFixture("catracks_roundtrip_") {}
};

TEST_F(DialogRoundTrip, EveryDialogOfTheMainScreensComesBackAsItWasLeft) {
    PlayerTiming timing = timingForSeed(1);
    timing.tapAtOnce = timing.quickClose = timing.twoDrags = false;
    timing.restartAt = -1;
    GuidePlayer player(m_folder, timing, {});
    ASSERT_TRUE(player.start() && player.playTutorial(3600)) << player.failure();
    // Whatever the tutorial's end left open is closed as a player closes it.
    for (int i = 0; i < 20 && testsupport::openViewTypes().size() > 1; ++i) {
        if (engine::GameObject* c = closeOfTop())
            player.tapObject(*c);
        else
            player.move();
        player.frames(60);
    }
    ASSERT_EQ(testsupport::openViewTypes().size(), 1u) << testsupport::screenStack();

    int dialogs = 0, overOthers = 0;
    // The button at that path, when a tap reaches it now.
    const auto reachable = [](const std::string& path) -> engine::GameObject* {
        for (const testsupport::Tappable& t : testsupport::tappables())
            if (t.object->pathFromRoot() == path) return t.object;
        return nullptr;
    };
    // Opens what the button opens, closes it, opens it again, opens a second dialog over it and closes both;
    // a menu the button opens has its own buttons tried the same way (menu: how to open it again).
    std::function<void(const std::string&, const std::string&, const Look*)> roundTrip =
        [&](const std::string& path, const std::string& menu, const Look* menuShut) {
            if (!menu.empty())
                if (engine::GameObject* m = reachable(menu); m && !reachable(path)) tapAndSettle(player, *m, 60);
            const Look before = look();
            engine::GameObject* button = reachable(path);
            if (!button) return;
            const std::string name = button->name();
            tapAndSettle(player, *button);
            if (testsupport::openViewTypes().size() != before.views.size() + 1) {
                const Look after = look();
                std::vector<std::string> gained;
                for (const std::string& b : after.buttons)
                    if (!before.buttons.count(b)) gained.push_back(b);
                std::printf("roundtrip: %s opens no dialog but %zu buttons\n", name.c_str(), gained.size());
                // A menu: each of its buttons in turn.
                if (menu.empty() && after.views == before.views && !gained.empty() && gained.size() < 8)
                    for (const std::string& g : gained) roundTrip(g, path, &before);
                // A panel it opened is closed by its own close button, a menu by the same button.
                if (look().buttons != before.buttons) {
                    if (engine::GameObject* c = closeOfTop())
                        tapAndSettle(player, *c, 60);
                    else if (engine::GameObject* b = reachable(path))
                        tapAndSettle(player, *b, 60);
                }
                return;
            }
            ++dialogs;
            engine::GameObject* first = testsupport::topView();
            const std::string dialog = first->name();
            const std::vector<std::string> words = wordsOf(*first);
            const Look open = look();
            // A tap reaches only the dialog on top, nothing of the screen under it.
            for (const testsupport::Tappable& t : testsupport::tappables()) {
                bool under = false;
                for (const engine::GameObject* p = t.object; p; p = p->parent()) under |= p == first;
                EXPECT_TRUE(under || !steady(*t.object)) << t.object->pathFromRoot() << " takes taps under " << dialog;
            }
            engine::GameObject* close = closeOfTop();
            if (!close) {
                ADD_FAILURE() << dialog << " (from " << name << ") has no close button a tap reaches";
                return;
            }
            tapAndSettle(player, *close);
            // A pop-up menu closes when one of its buttons opens a dialog.
            const std::string left = differences(before, look());
            EXPECT_TRUE(left.empty() || (menuShut && differences(*menuShut, look()).empty()))
                << dialog << " closed once (from " << name << "):" << left;

            if (!menu.empty())
                if (engine::GameObject* m = reachable(menu); m && !reachable(path)) tapAndSettle(player, *m, 60);
            button = reachable(path);
            ASSERT_TRUE(button) << name << " cannot be tapped after " << dialog << " closed";
            tapAndSettle(player, *button);
            engine::GameObject* again = testsupport::topView();
            ASSERT_TRUE(again && again->name() == dialog) << name << " did not open " << dialog << " again";
            EXPECT_EQ(differences(open, look()), "") << dialog << " opened again";
            EXPECT_EQ(wordsOf(*again), words) << dialog << " opened again shows other words";

            // A second dialog over it, from the first of its own buttons that opens one, then closed.
            std::vector<std::string> own;
            for (const testsupport::Tappable& t : testsupport::tappables()) {
                bool under = false;
                for (const engine::GameObject* p = t.object; p; p = p->parent()) under |= p == again;
                if (under && !isClose(t.object->name())) own.push_back(t.object->pathFromRoot());
            }
            for (std::size_t i = 0; i < own.size(); ++i) {
                engine::GameObject* b = reachable(own[i]);
                if (!b || testsupport::topView() != again) break;
                const Look inDialog = look();
                tapAndSettle(player, *b);
                if (testsupport::openViewTypes().size() != inDialog.views.size() + 1) continue;
                const std::string second = testsupport::topView()->name();
                engine::GameObject* c2 = closeOfTop();
                if (!c2) break;
                tapAndSettle(player, *c2);
                ++overOthers;
                EXPECT_EQ(differences(inDialog, look()), "") << second << " closed over " << dialog;
                std::printf("roundtrip: %s over %s, closed\n", second.c_str(), dialog.c_str());
                break;
            }
            for (int i = 0; i < 5 && testsupport::openViewTypes().size() > before.views.size(); ++i)
                if (engine::GameObject* c = closeOfTop()) tapAndSettle(player, *c);
            EXPECT_EQ(testsupport::openViewTypes(), before.views) << dialog << ": " << testsupport::screenStack();
            std::printf("roundtrip: %s -> %s\n", name.c_str(), dialog.c_str());
        };
    // The rooms first (where the tutorial ends), then the board.
    for (int mode = 0; mode < 2; ++mode) {
        const Look main = look();
        for (const std::string& path : main.buttons) {
            // The mode buttons leave the screen: they are the last.
            if (path.ends_with("btn_changegame") || path.ends_with("btn_changeFunc")) continue;
            roundTrip(path, "", nullptr);
        }
        for (const testsupport::Tappable& t : testsupport::tappables())
            if (t.object->name() == "btn_changegame" || t.object->name() == "btn_changeFunc") {
                tapAndSettle(player, *t.object, 120);
                break;
            }
    }
    EXPECT_GT(dialogs, 10);
    EXPECT_GT(overOthers, 0);
}

} // namespace
