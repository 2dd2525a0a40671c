/*
 * Checks skeleton data, animation playback and drawing through SkeletonAnimation on the small test
 * cat. Each test moves time with the fixture's driver, 0.25 s a step, so expected times and frames
 * follow from the number of steps. In this data "become" lasts 0.5 s and "standby" 1 s over four
 * frames. Events reach both listeners on the state and callbacks on a single track entry. Later
 * tests cover what happens when an object is destroyed, rebuilt, frozen or copied in the middle of
 * playback.
 */
#include <string>
#include <vector>

#include "engine/template.h"
#include "skeleton_fixture.h"

using engine::AnimationEvent;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::TrackEntry;

namespace test {
namespace {

TEST_F(SkeletonTest, DataNamesAnimationsSkinsAndAttachments) {
    auto data = SkeletonData::load("test_cat");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->width(), 180);
    const auto* standby = data->findAnimation("standby");
    ASSERT_TRUE(standby);
    EXPECT_TRUE(standby->loop);
    EXPECT_FLOAT_EQ(standby->duration, 1);
    EXPECT_EQ(standby->frames.size(), 4u);
    EXPECT_EQ(standby->frames[3], "spine/test_cat/body_standby_3");
    EXPECT_FALSE(data->findAnimation("become")->loop);
    ASSERT_TRUE(data->findSkin("ginger"));
    EXPECT_EQ(data->defaultSkin().attachments.size(), 4u);
    EXPECT_EQ(data->slots().size(), 2u);
    EXPECT_EQ(data->defaultSkin().find("bow", "bow")->sprite, "spine/test_cat/bow");
    EXPECT_EQ(data->defaultSkin().find("hat", "hat_blue")->sprite, "spine/test_cat/body_hat_blue");
    // Compares the pointers, so the second load must return the same object rather than an equal
    // one.
    EXPECT_EQ(SkeletonData::load("test_cat"), data); // cached
}

TEST_F(SkeletonTest, MissingOrBrokenDataIsNullAndLoggedOnce) {
    engine::LogCapture log;
    EXPECT_FALSE(SkeletonData::load("no_such_cat"));
    EXPECT_FALSE(SkeletonData::load("no_such_cat"));
    // The failure is remembered too: the second call returns null again but adds no line to the
    // log.
    EXPECT_EQ(log.count("no_such_cat"), 1u);
    EXPECT_FALSE(SkeletonData::load("broken"));
    EXPECT_TRUE(log.contains("'duration' is not a number"));
}

TEST_F(SkeletonTest, CompletionFiresOncePerNonLoopingEnd) {
    SkeletonAnimation* cat = makeCat();
    std::vector<std::string> ends;
    cat->state().addListener([&](AnimationEvent e, TrackEntry& t) {
        if (e == AnimationEvent::Complete) ends.push_back(t.animationName());
    });
    // The returned entry is kept so that its own callback can be checked beside the listener on
    // the state.
    auto become = cat->state().setAnimation(0, "become", false);
    int own = 0;
    become->onComplete = [&](TrackEntry&) { ++own; };
    driver.step(); // 0.25
    EXPECT_TRUE(ends.empty());
    driver.step(); // 0.5: the end
    EXPECT_EQ(ends, std::vector<std::string>{"become"});
    // Another 1.5 s pass after the end, enough for a repeated event to show up.
    driver.step(6);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(become->isComplete());
    EXPECT_EQ(cat->state().current(0), become); // holds its last frame
}

TEST_F(SkeletonTest, LoopingAnimationCompletesEveryLoop) {
    SkeletonAnimation* cat = makeCat();
    int completes = 0;
    cat->state().setAnimation(0, "standby", true)->onComplete = [&](TrackEntry&) { ++completes; };
    // Loops end at 1 s and 2 s, so 2.25 s give two completions; the third would come at 3 s.
    driver.step(9); // 2.25 s
    EXPECT_EQ(completes, 2);
}

TEST_F(SkeletonTest, QueuedAnimationFollowsTheOneBefore) {
    // A merge: "become" once, then "standby" looping without a pause.
    SkeletonAnimation* cat = makeCat();
    std::vector<std::string> log;
    cat->state().addListener([&](AnimationEvent e, TrackEntry& t) {
        const char* kind = e == AnimationEvent::Start ? "start " : e == AnimationEvent::End ? "end " : "complete ";
        log.push_back(kind + t.animationName());
    });
    cat->state().setAnimation(0, "become", false);
    // A delay of 0 means that the entry starts when the one before it ends, not at once.
    auto standby = cat->state().addAnimation(0, "standby", true, 0);
    driver.step(3); // 0.75 s
    EXPECT_EQ(cat->state().current(0), standby);
    // "become" ends at 0.5 s, and the remaining 0.25 s of the 0.75 s is carried into "standby", so
    // no time is lost at the change.
    EXPECT_NEAR(standby->trackTime(), 0.25f, 1e-5f);
    // The order is part of the contract: the old entry completes and ends before the new one
    // starts.
    EXPECT_EQ(log, (std::vector<std::string>{"start become", "complete become", "end become", "start standby"}));
}

TEST_F(SkeletonTest, QueueDelayCountsFromTheStartOfTheOneBefore) {
    // The title: "become" once, then "standby" 3.4 s after "become" began.
    SkeletonAnimation* cat = makeCat();
    cat->state().setAnimation(0, "become", false);
    // The 1.1 s count from the start of "become", not from its end at 0.5 s, and fall between two
    // steps. At 1.0 s the old entry still holds; at 1.25 s the new one has run for 1.25 - 1.1 =
    // 0.15 s.
    auto standby = cat->state().addAnimation(0, "standby", true, 1.1f);
    driver.step(4); // 1.0 s
    EXPECT_NE(cat->state().current(0), standby);
    driver.step(); // 1.25 s
    EXPECT_EQ(cat->state().current(0), standby);
    EXPECT_NEAR(standby->trackTime(), 0.15f, 1e-5f);
}

TEST_F(SkeletonTest, NoEventAfterTheObjectIsDestroyed) {
    SkeletonAnimation* cat = makeCat();
    int completes = 0;
    cat->state().addListener([&](AnimationEvent e, TrackEntry&) {
        if (e == AnimationEvent::Complete) ++completes;
    });
    cat->state().setAnimation(0, "become", false);
    // One step leaves "become" at 0.25 s, halfway through. The four steps after the destroy would
    // have completed it.
    driver.step();
    GameObject::destroy(&cat->gameObject());
    driver.step(4);
    EXPECT_EQ(completes, 0);
}

TEST_F(SkeletonTest, ListenerThatDestroysItsObjectStopsTheRest) {
    // Two events in one frame (complete, then the queued entry's start); the
    // first handler destroys the object, so the second is never delivered.
    SkeletonAnimation* cat = makeCat();
    std::vector<std::string> seen;
    cat->state().addListener([&](AnimationEvent e, TrackEntry& t) {
        if (e == AnimationEvent::Complete) {
            seen.push_back("complete " + t.animationName());
            // The object goes away while its own events are being delivered, so delivery must
            // check after each handler whether it may continue.
            GameObject::destroy(&cat->gameObject());
        } else if (e == AnimationEvent::Start) {
            seen.push_back("start " + t.animationName());
        }
    });
    cat->state().setAnimation(0, "become", false);
    cat->state().addAnimation(0, "standby", true, 0);
    driver.step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"start become", "complete become"}));
}

TEST_F(SkeletonTest, UnknownAnimationCompletesAtOnceSoWaitersGoOn) {
    SkeletonAnimation* cat = makeCat();
    engine::LogCapture log;
    int completes = 0;
    // An unknown name still returns an entry, so the callback can be attached. It is assigned
    // after setAnimation() returns, so the completion has to come with a later step for code
    // waiting on it to go on.
    cat->state().setAnimation(0, "jump", false)->onComplete = [&](TrackEntry&) { ++completes; };
    EXPECT_TRUE(log.contains("has no animation 'jump'"));
    driver.step();
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonTest, StartingAnimationAndReinitialise) {
    // An effect: starting animation "1", rebuilt, hidden when it completes.
    SkeletonAnimation* eft = makeCat("eft");
    // Takes effect with the initialize() that follows, which builds the state and starts the
    // animation in it.
    eft->setStartingAnimation("1");
    eft->initialize(true);
    ASSERT_TRUE(eft->state().current(0));
    EXPECT_EQ(eft->state().current(0)->animationName(), "1");
    EXPECT_FALSE(eft->state().current(0)->loop()); // the animation's own flag
    eft->state().addListener([eft](AnimationEvent e, TrackEntry&) {
        if (e == AnimationEvent::Complete) eft->gameObject().setActive(false);
    });
    driver.step(3);
    EXPECT_FALSE(eft->gameObject().activeSelf());

    // Rebuilding drops the listeners with the old state.
    eft->gameObject().setActive(true);
    // The object has to be active again first. The animation then runs through once more, and the
    // object stays active because no listener is left to hide it.
    eft->initialize(true);
    driver.step(3);
    EXPECT_TRUE(eft->gameObject().activeSelf());
}

TEST_F(SkeletonTest, FrozenSkeletonKeepsItsPose) {
    SkeletonAnimation* cat = makeCat();
    cat->state().setAnimation(0, "standby", true);
    cat->setFreeze(true);
    driver.step(4);
    // Compared exactly: a frozen skeleton adds nothing to its time, not even a small amount.
    EXPECT_EQ(cat->state().current(0)->trackTime(), 0);
    cat->setFreeze(false);
    cat->setTimeScale(2);
    // One step of 0.25 s at double speed gives 0.5 s, so nothing from the frozen second is made up
    // for.
    driver.step();
    EXPECT_NEAR(cat->state().current(0)->trackTime(), 0.5f, 1e-5f);
}

TEST_F(SkeletonTest, DrawsTheFrameSkinAndVisibleAttachments) {
    SkeletonAnimation* cat = makeCat();
    cat->state().setAnimation(0, "standby", true);
    driver.step(2); // 0.5 s of 1 s over 4 frames
    auto parts = cat->drawParts();
    ASSERT_EQ(parts.size(), 2u); // the body and the hat; the bow slot is empty
    // Halfway through four frames is 0.5 x 4 = 2, the third frame counted from zero.
    EXPECT_EQ(parts[0].sprite, "spine/test_cat/body_standby_2");
    EXPECT_EQ(parts[1].sprite, "spine/test_cat/body_hat_red");

    cat->state().setAnimation(0, "1", false); // no frames: the skin's art
    // The skin changes the body's art and also what the hat slot resolves to, as the path
    // "ornament/hat_red_ginger" below shows.
    cat->skeleton().setSkin("ginger");
    cat->skeleton().setAttachment("bow", "bow");
    // Applies to the whole skeleton and shows up in the colour of the parts returned by
    // drawParts().
    cat->skeleton().setAlpha(0.6f); // a dragged cat
    parts = cat->drawParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].sprite, "spine/test_cat/ginger");
    EXPECT_FLOAT_EQ(parts[0].color.a, 0.6f);
    EXPECT_EQ(parts[1].slot, "hat");
    EXPECT_EQ(cat->skeleton().slotAttachment("hat")->path(), "ornament/hat_red_ginger");
    EXPECT_EQ(parts[2].sprite, "spine/test_cat/bow");
}

TEST_F(SkeletonTest, AccessoryAlphaHidesAttachmentsOfThisSkeletonOnly) {
    SkeletonAnimation* a = makeCat("a");
    SkeletonAnimation* b = makeCat("b");
    // Hide every region attachment of the default skin whose path names the hats.
    for (auto* att : a->skeleton().skinAttachments())
        if (att->isRegion() && std::string("ornament/hat_red|ornament/hat_blue").find(att->path()) != std::string::npos)
            att->alpha = 0;
    // An attachment with alpha 0 is left out of the parts, so only the body remains. The second
    // cat uses the same data and still draws both, because the alpha belongs to the skeleton and
    // not to the shared data.
    EXPECT_EQ(a->drawParts().size(), 1u);
    EXPECT_EQ(b->drawParts().size(), 2u);
    // A name that the slot does not offer is turned down with false.
    EXPECT_FALSE(a->skeleton().setAttachment("hat", "crown"));
}

TEST_F(SkeletonTest, CopyLooksTheSameAndKeepsNoListeners) {
    // The board's drag copy of a cat.
    SkeletonAnimation* cat = makeCat();
    cat->state().setAnimation(0, "standby", true);
    int completes = 0;
    cat->state().addListener([&](AnimationEvent e, TrackEntry&) {
        if (e == AnimationEvent::Complete) ++completes;
    });
    cat->skeleton().setAttachment("hat", "hat_blue");
    driver.step(2);
    auto* copyObject = GameObject::create("copy");
    auto* copy = copyObject->addComponent<SkeletonAnimation>();
    // Takes over the animation with its time and the chosen attachments. No initialize() is called
    // on the copy by the test.
    copy->copyStateFrom(*cat);
    EXPECT_EQ(copy->drawParts()[0].sprite, cat->drawParts()[0].sprite);
    EXPECT_EQ(copy->skeleton().slotAttachment("hat")->name(), "hat_blue");
    EXPECT_NEAR(copy->state().current(0)->trackTime(), 0.5f, 1e-5f);
    GameObject::destroy(&cat->gameObject());
    // One more second takes the copy from 0.5 s to 1.5 s. It passes the loop end at 1 s on the
    // way, so the count of 0 shows that the listener was not copied. The track time runs on and is
    // not wrapped back at the loop.
    driver.step(4);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(copy->state().current(0)->trackTime(), 1.5f, 1e-5f);
}

TEST_F(SkeletonTest, TemplateBuildsAPlayingSkeleton) {
    engine::LogCapture log;
    GameObject* item = engine::Resources::instantiate("Prefab/cat_item");
    ASSERT_TRUE(item);
    auto* anim = item->getComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim);
    // Instantiating alone must leave the skeleton built and playing, without a call to
    // initialize() by the test.
    ASSERT_TRUE(anim->valid());
    EXPECT_EQ(anim->state().current(0)->animationName(), "standby");
    EXPECT_TRUE(anim->state().current(0)->loop());
    EXPECT_FLOAT_EQ(anim->skeleton().color().a, 0.5f);
    EXPECT_EQ(engine::SkeletonPlayer::of(*item), anim);
    EXPECT_TRUE(log.contains("audio/missing_sound")); // a missing sound does not break the template
}

} // namespace
} // namespace test
