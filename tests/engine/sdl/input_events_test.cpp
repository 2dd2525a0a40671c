/*
 * Checks how MouseFinger turns mouse input into touch events. The tests call press, move, release
 * and cancel directly, and a recording listener writes down what comes out, so both the events and
 * their order are compared.
 */
#include "engine/sdl/input_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Writes every callback down as a short line.
class Recorder : public InputListener {
public:
    void onPointer(const PointerEvent& e) override {
        // Indexed by the phase's number, so the names must stay in the order of the enum.
        static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
        log.push_back(std::string("finger") + std::to_string(e.fingerId) + " " + kNames[static_cast<int>(e.phase)] +
                      " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                      std::to_string(static_cast<int>(e.position.y)));
    }
    void onMouseButton(int button, bool down, Vec2) override {
        log.push_back("button" + std::to_string(button) + (down ? " down" : " up"));
    }
    void onMouseMove(Vec2) override { ++moves; }
    std::vector<std::string> log;
    int moves = 0;
};

TEST(MouseFinger, LeftButtonIsOneFinger) {
    Recorder r;
    MouseFinger finger;
    finger.setListener(&r);
    finger.move({5, 5}); // hovering: no touch
    finger.press(0, {10, 20});
    finger.move({10, 20}); // same place: no move
    finger.move({15, 25});
    // Releasing away from the last place first moves the finger there, after the button's own
    // event, and then ends it.
    finger.release(0, {30, 40});
    EXPECT_EQ(r.log, (std::vector<std::string>{"button0 down", "finger0 began 10,20", "finger0 moved 15,25",
                                               "button0 up", "finger0 moved 30,40", "finger0 ended 30,40"}));
    // Each of the three move() calls is reported, even hovering or in place; the release adds
    // none.
    EXPECT_EQ(r.moves, 3);
    EXPECT_FALSE(finger.down());
}

TEST(MouseFinger, OtherButtonsAreOnlyButtons) {
    Recorder r;
    MouseFinger finger;
    finger.setListener(&r);
    finger.press(1, {1, 1});
    finger.move({2, 2});
    finger.release(1, {2, 2});
    finger.release(0, {2, 2}); // a release without a press ends nothing
    EXPECT_EQ(r.log, (std::vector<std::string>{"button1 down", "button1 up", "button0 up"}));
}

TEST(MouseFinger, CancelAndLostReleases) {
    Recorder r;
    MouseFinger finger;
    finger.setListener(&r);
    finger.press(0, {1, 1});
    finger.cancel();
    finger.cancel(); // once only
    finger.press(0, {2, 2});
    finger.press(0, {3, 3}); // the release went elsewhere: the old touch ends first
    // Removing the listener sends it nothing more: the expected log stops at the last touch's
    // beginning.
    finger.setListener(nullptr);
    finger.release(0, {3, 3}); // no listener: nothing breaks
    EXPECT_EQ(r.log, (std::vector<std::string>{"button0 down", "finger0 began 1,1", "finger0 canceled 1,1",
                                               "button0 down", "finger0 began 2,2", "button0 down",
                                               "finger0 ended 2,2", "finger0 began 3,3"}));
}

} // namespace
} // namespace engine
