// Dates, transforms and the seams for time and dice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/datetime.h"
#include "engine/gameobject.h"
#include "engine/random.h"
#include "engine_fixture.h"

using engine::DateTime;
using engine::GameObject;
using engine::Vec3;

namespace {

TEST(DateTimeTest, TextRoundTripsToTheSecond) {
    for (DateTime d : {DateTime::minValue(), DateTime::fromCivil(2000, 1, 1), DateTime::fromCivil(2024, 2, 29, 23, 59, 59),
                       DateTime::fromCivil(9999, 12, 31, 23, 59, 59), DateTime::fromCivil(1970, 6, 15, 8, 5, 3)}) {
        auto back = DateTime::parse(d.toText());
        ASSERT_TRUE(back) << d.toText();
        EXPECT_EQ(*back, d) << d.toText();
    }
    EXPECT_EQ(DateTime::minValue().toText(), "0001-01-01 00:00:00");
}

TEST(DateTimeTest, TextShowsEveryFieldWithLeadingZerosCutToTheWholeSecond) {
    for (const auto& [moment, text] :
         {std::pair{DateTime::fromCivil(2024, 2, 29, 23, 59, 59, 999999), "2024-02-29 23:59:59"},
          std::pair{DateTime::fromCivil(999, 1, 9, 7, 8, 9, 1), "0999-01-09 07:08:09"},
          std::pair{DateTime::fromCivil(2026, 12, 31, 0, 0, 0), "2026-12-31 00:00:00"},
          std::pair{DateTime::fromCivil(1970, 10, 5, 12, 34, 56), "1970-10-05 12:34:56"}})
        EXPECT_EQ(moment.toText(), text);
}

TEST(DateTimeTest, AMomentOutsideTheFourDigitYearsIsWrittenAsTheNearestOneThatReadsBack) {
    const DateTime last = DateTime::fromCivil(9999, 12, 31, 23, 59, 59);
    for (const auto& [moment, text] :
         {std::pair{last.addSeconds(6), "9999-12-31 23:59:59"}, std::pair{last.addDays(400), "9999-12-31 23:59:59"},
          std::pair{DateTime::minValue().addSeconds(-1), "0001-01-01 00:00:00"}}) {
        EXPECT_EQ(moment.toText(), text);
        EXPECT_TRUE(DateTime::parse(moment.toText())) << moment.toText();
    }
}

// The text's time is put together as one word, and a writer of many texts in
// a row (a save's) keeps the day's part for the next date: across the years,
// moments on the same day and on others in turn, it must say what the fields
// say and read back to the second. A reader of many texts in a row reads
// each back the same.
TEST(DateTimeTest, TextSaysTheFieldsAndReadsBackAcrossTheYears) {
    const DateTime first = DateTime::fromCivil(1, 1, 1), last = DateTime::fromCivil(9999, 12, 31, 23, 59, 59);
    engine::DateTextReader reader;
    engine::DateTextWriter writer;
    const auto check = [&reader, &writer](DateTime d) {
        char fields[32];
        std::snprintf(fields, sizeof fields, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), d.hour(),
                      d.minute(), d.second());
        ASSERT_EQ(d.toText(), fields);
        char written[DateTime::kTextLength];
        writer.write(d, written);
        ASSERT_EQ(std::string_view(written, sizeof written), fields);
        const auto back = DateTime::parse(fields);
        ASSERT_TRUE(back) << fields;
        EXPECT_EQ(*back, DateTime::fromMicros(d.micros() - d.micros() % 1000000)) << fields;
        DateTime read;
        ASSERT_TRUE(reader.parse(fields, read)) << fields;
        EXPECT_EQ(read, *back) << fields;
    };
    const double span = last.secondsSince(first) - 2 * 86400.0;
    for (int i = 0; i <= 20000; ++i) {
        const DateTime d = first.addSeconds(std::floor(span * i / 20000.0) + i % 1000 * 0.001);
        check(d);
        check(d.addSeconds(86399 - i % 86400)); // the same day or the next, in turn
        check(d.date().addSeconds(i % 86400));
        check(d.date().addDays(1)); // the next midnight, right after a moment of the day before
    }
}

// A separator of another byte, or a digit that is none, is refused wherever
// it stands: alone, and by a reader that has just read a text on that day
// (the same day's texts have only their time checked there), which keeps
// the date it was given.
TEST(DateTimeTest, ParseRefusesEveryByteOutOfPlace) {
    const std::string good = "2024-02-29 23:59:59";
    ASSERT_TRUE(DateTime::parse(good));
    engine::DateTextReader reader;
    DateTime read;
    ASSERT_TRUE(reader.parse(good.data(), read));
    for (std::size_t at = 0; at < good.size(); ++at) {
        const bool digit = good[at] >= '0' && good[at] <= '9';
        for (int byte = 0; byte < 256; ++byte) {
            if (byte == static_cast<unsigned char>(good[at]) || (digit && byte >= '0' && byte <= '9')) continue;
            std::string bad = good;
            bad[at] = static_cast<char>(byte);
            EXPECT_FALSE(DateTime::parse(bad)) << "byte " << byte << " at " << at;
            DateTime kept = read;
            EXPECT_FALSE(reader.parse(bad.data(), kept)) << "byte " << byte << " at " << at;
            EXPECT_EQ(kept, read);
        }
    }
    // Times past the day's end on the kept day.
    for (const char* bad : {"2024-02-29 24:00:00", "2024-02-29 23:60:00", "2024-02-29 23:59:60"})
        EXPECT_FALSE(reader.parse(bad, read)) << bad;
}

// The form the save reads with: what does not parse leaves the date it was
// given as it was, even after texts that parsed.
TEST(DateTimeTest, ParseIntoLeavesTheDateAloneOnATextThatIsNoDate) {
    const DateTime kept = DateTime::fromCivil(2021, 7, 4, 1, 2, 3);
    for (const char* bad : {"2024-02-30 00:00:00", "2024-02-29 24:00:00", "2024-02-29 23:59:5", "2024-02-29x23:59:59"}) {
        DateTime d;
        ASSERT_TRUE(DateTime::parse("2024-02-29 23:59:59", d));
        EXPECT_EQ(d, DateTime::fromCivil(2024, 2, 29, 23, 59, 59));
        d = kept;
        EXPECT_FALSE(DateTime::parse(bad, d)) << bad;
        EXPECT_EQ(d, kept) << bad;
    }
}

TEST(DateTimeTest, FieldsAndArithmetic) {
    DateTime d = DateTime::fromCivil(2024, 3, 1, 10, 20, 30);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 3);
    EXPECT_EQ(d.day(), 1);
    EXPECT_EQ(d.hour(), 10);
    EXPECT_EQ(d.minute(), 20);
    EXPECT_EQ(d.second(), 30);
    EXPECT_EQ(d.dayOfWeek(), 5); // a Friday
    EXPECT_EQ(d.addSeconds(-86400).day(), 29);
    EXPECT_DOUBLE_EQ(d.secondsSince(DateTime::fromCivil(2024, 3, 1)), 37230.0);
    EXPECT_EQ(DateTime::minValue().dayOfWeek(), 1); // 0001-01-01 was a Monday
}

TEST(DateTimeTest, ParseRejectsMalformedAndImpossibleDates) {
    for (const char* bad : {"", "2024-02-30 00:00:00", "2024-13-01 00:00:00", "2024-01-01T00:00:00",
                            "2024-1-01 00:00:00", "2024-01-01 24:00:00", "abcd-01-01 00:00:00", "0000-01-01 00:00:00"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(ClockTest, ManualClockReplacesNow) {
    {
        engine::ManualClock clock(DateTime::fromCivil(2026, 5, 5, 5, 5, 5));
        EXPECT_EQ(engine::Clock::now(), DateTime::fromCivil(2026, 5, 5, 5, 5, 5));
        clock.advance(60);
        EXPECT_EQ(engine::Clock::now().minute(), 6);
    }
    EXPECT_GT(engine::Clock::now().year(), 2000);
}

TEST(RandomTest, RangesAndScriptedSource) {
    for (int i = 0; i < 200; ++i) {
        int v = engine::Random::range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3); // the upper bound is excluded
    }
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    scripted->pushInt(2);
    scripted->pushInt(99);
    scripted->pushFloat(0.5f);
    engine::Random::setSource(std::move(scripted));
    EXPECT_EQ(engine::Random::range(0, 10), 2);
    EXPECT_EQ(engine::Random::range(0, 10), 9); // clamped into the range
    EXPECT_FLOAT_EQ(engine::Random::range(0.0f, 2.0f), 0.5f);
    engine::Random::setSource(nullptr);
}

TEST(RandomTest, FreshSeedsDifferAndFillAllBits) {
    std::uint64_t seen = 0, all = ~std::uint64_t{0};
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 16; ++i) {
        const std::uint64_t s = engine::Random::freshSeed();
        seeds.insert(s);
        seen |= s;
        all &= s;
    }
    EXPECT_EQ(seeds.size(), 16u);
    EXPECT_EQ(seen >> 32, 0xFFFFFFFFu); // the high half is drawn too, not left zero
    EXPECT_NE(all, seen);
}

class TransformTest : public test::EngineTest {};

TEST_F(TransformTest, WorldPoseThroughParentsAndReparenting) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().setLocalPosition({100, 50, 0});
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalRotationZ(450); // past 360: a quarter turn
    GameObject* child = GameObject::create("child", parent);
    child->transform().setLocalPosition({10, 0, 0});
    Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 70, 1e-3);
    EXPECT_FLOAT_EQ(parent->transform().localRotationZ(), 450);

    child->setParent(nullptr, true); // keeps the world pose
    EXPECT_NEAR(child->transform().position().x, 100, 1e-3);
    EXPECT_NEAR(child->transform().position().y, 70, 1e-3);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);

    child->setParent(parent, false); // keeps the local values
    EXPECT_NEAR(child->transform().localPosition().x, 100, 1e-3);
}

TEST_F(TransformTest, SiblingOrder) {
    GameObject* p = GameObject::create("p");
    GameObject* a = GameObject::create("a", p);
    GameObject* b = GameObject::create("b", p);
    GameObject* c = GameObject::create("c", p);
    c->setAsFirstSibling();
    EXPECT_EQ(p->child(0), c);
    a->setAsLastSibling();
    EXPECT_EQ(p->child(2), a);
    EXPECT_EQ(b->siblingIndex(), 1);
}

} // namespace
