// Frame tasks, delayed calls and named messages, and how they end with their object.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine_fixture.h"

using engine::GameObject;
using engine::Task;

namespace {

class TaskTest : public test::EngineTest {};

class Worker : public engine::Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    // Goes through each kind of wait in turn and logs the frame it woke on, so the log shows both
    // the order and the timing.
    Task steps() {
        log.push_back("first");
        co_await engine::nextFrame();
        log.push_back("frame " + std::to_string(engine::Time::frameCount()));
        co_await engine::seconds(0.5f);
        log.push_back("seconds " + std::to_string(engine::Time::frameCount()));
        // The condition reads the component through this, so it may only be asked while the
        // component lives.
        co_await engine::until([this] { return flag; });
        log.push_back("until " + std::to_string(engine::Time::frameCount()));
        co_await engine::endOfFrame();
        log.push_back("end of frame");
    }
    void onUpdate(float) override { log.push_back("update " + std::to_string(engine::Time::frameCount())); }
};

TEST_F(TaskTest, WaitsResumeOnTheRightFrames) {
    auto* w = GameObject::create("w")->addComponent<Worker>();
    // The body runs up to its first co_await inside this call.
    w->startTask(w->steps());
    EXPECT_EQ(w->log, (std::vector<std::string>{"first"})); // first step ran at once
    driver.step();                                          // frame 1: update, then the task
    driver.step();                                          // frame 2: time 0.5 - wait began at 0.25
    driver.step();                                          // frame 3: time 0.75 >= 0.75
    w->flag = true;
    driver.step(); // frame 4: until holds, then end of frame in the same frame
    // Within a frame the update line comes before the task's line, and the end-of-frame wait
    // finishes in the frame it began in.
    EXPECT_EQ(w->log, (std::vector<std::string>{"first", "update 1", "frame 1", "update 2", "update 3", "seconds 3",
                                                "update 4", "until 4", "end of frame"}));
    // A task that has run to its end is no longer counted.
    EXPECT_EQ(engine::Engine::taskCount(), 0u);
}

TEST_F(TaskTest, DestroyedObjectsTasksDelayedCallsAndMessagesNeverRun) {
    GameObject* o = GameObject::create("w");
    auto* w = o->addComponent<Worker>();
    int called = 0;
    w->registerMethod("poke", [&] { ++called; });
    w->startTask(w->steps());
    // The call is due on the very first step, so it would show up below if destruction did not
    // drop it.
    w->invoke("poke", 0.25f);
    GameObject::destroy(o);
    // The message finds no receiver straight away, before any step has cleaned up the object.
    EXPECT_FALSE(o->sendMessage("poke", {}, engine::SendMessageOptions::DontRequireReceiver));
    driver.step(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(engine::Engine::taskCount(), 0u);
}

TEST_F(TaskTest, DelayedCallRunsOnceWhenDueAndCanBeCancelled) {
    auto* w = GameObject::create("w")->addComponent<Worker>();
    int called = 0;
    w->registerMethod("poke", [&] { ++called; });
    w->invoke("poke", 0.5f);
    EXPECT_TRUE(w->isInvoking("poke"));
    driver.step(); // 0.25
    EXPECT_EQ(called, 0);
    // Two steps of 0.25 reach the delay of 0.5 exactly, and a call is due as soon as its time is
    // reached.
    driver.step(); // 0.5
    EXPECT_EQ(called, 1);
    // Four more steps show that the call does not repeat.
    driver.step(4);
    EXPECT_EQ(called, 1);
    w->invoke("poke", 0.25f);
    // Cancelling before the due time drops the call but not the registered method.
    w->cancelInvoke("poke");
    driver.step(2);
    EXPECT_EQ(called, 1);
}

TEST_F(TaskTest, StopTaskEndsIt) {
    auto* w = GameObject::create("w")->addComponent<Worker>();
    auto id = w->startTask(w->steps());
    w->stopTask(id);
    driver.step(5);
    // "first" was logged while startTask ran, before the stop. The next line would have been
    // "frame 1", and it must not appear.
    EXPECT_EQ(w->log.front(), "first");
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "frame 1"), 0);
}

TEST_F(TaskTest, UnscaledWaitIgnoresTimeScale) {
    class Sleeper : public engine::Component {
    public:
        bool woke = false;
        Task run() {
            co_await engine::secondsRealtime(0.5f);
            woke = true;
        }
    };
    auto* s = GameObject::create("s")->addComponent<Sleeper>();
    // With a scale of 0 the game time stands still, so a scaled wait would never end. The realtime
    // wait still counts 0.25 for each step and is over after two.
    engine::Time::setTimeScale(0);
    s->startTask(s->run());
    driver.step(2);
    EXPECT_TRUE(s->woke);
    EXPECT_EQ(engine::Time::time(), 0.0);
}

TEST_F(TaskTest, MessagesReachSubtreeAndReportMissingReceiver) {
    GameObject* root = GameObject::create("root");
    GameObject* child = GameObject::create("child", root);
    GameObject* off = GameObject::create("off", root);
    off->setActive(false);
    std::vector<std::string> got;
    auto reg = [&](GameObject* o) {
        // The object pointer is captured by value because the parameter is gone once reg returns;
        // the list outlives the calls and can be held by reference.
        o->addComponent<Worker>()->registerMethod("showProduct", [&got, o](const std::any& a) {
            // The cast throws unless the argument holds exactly an int, which the 7 sent below
            // does.
            got.push_back(o->name() + ":" + std::to_string(std::any_cast<int>(a)));
        });
    };
    reg(child);
    reg(off);
    engine::LogCapture logs;
    EXPECT_TRUE(root->broadcastMessage("showProduct", 7, engine::SendMessageOptions::DontRequireReceiver));
    EXPECT_EQ(got, (std::vector<std::string>{"child:7"})); // inactive objects are skipped
    // sendMessage asks only the object itself, so the child's receiver does not count, while
    // broadcastMessage above also went down the tree.
    EXPECT_FALSE(root->sendMessage("showProduct", 1, engine::SendMessageOptions::RequireReceiver));
    EXPECT_TRUE(logs.contains("message 'showProduct' has no receiver on 'root'"));
    EXPECT_FALSE(root->sendMessage("nothing", {}, engine::SendMessageOptions::DontRequireReceiver));
    // Only the call that required a receiver logs an error; the unanswered "nothing" stays silent.
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 1u);
}

} // namespace
