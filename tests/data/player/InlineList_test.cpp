#include "data/player/InlineList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using zorv::Common::InlineList;
using Seats = InlineList<int, 4>;

// n values 10, 11, ... pushed one by one.
Seats counted(int n) {
    Seats s;
    for (int i = 0; i < n; ++i) s.push_back(10 + i);
    return s;
}
std::vector<int> countedVector(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(10 + i);
    return v;
}

// Sizes within the inline room, at its edge and past it (on the heap).
class InlineListSizes : public ::testing::TestWithParam<int> {};

TEST_P(InlineListSizes, CopiesMovesAndAssignmentsKeepTheValues) {
    const int n = GetParam();
    const std::vector<int> want = countedVector(n);
    const Seats original = counted(n);
    EXPECT_EQ(original, want);

    Seats copy = original;
    EXPECT_EQ(copy, want);
    if (n > 0) {
        copy[0] = -1; // a copy owns its values
        EXPECT_EQ(original, want);
    }

    Seats moved = counted(n);
    Seats into = std::move(moved);
    EXPECT_EQ(into, want);
    EXPECT_TRUE(moved.empty());
    moved.push_back(7); // a list moved from is usable again
    EXPECT_EQ(moved, std::vector<int>{7});

    // Assigning over a list of every other size, on the heap or not.
    for (int other : {0, 3, 4, 5, 9}) {
        Seats target = counted(other);
        target = original;
        EXPECT_EQ(target, want) << "copied over " << other;
        Seats movedOver = counted(other);
        movedOver = counted(n);
        EXPECT_EQ(movedOver, want) << "moved over " << other;
        Seats fromVector = counted(other);
        fromVector = want;
        EXPECT_EQ(fromVector, want) << "a vector over " << other;
    }
}

TEST_P(InlineListSizes, ResizeAndAssignFillAsAVectorDoes) {
    const int n = GetParam();
    Seats s = counted(2);
    std::vector<int> v = countedVector(2);
    s.resize(static_cast<std::size_t>(n), -1);
    v.resize(static_cast<std::size_t>(n), -1);
    EXPECT_EQ(s, v);
    s.resize(static_cast<std::size_t>(n) + 1);
    v.resize(static_cast<std::size_t>(n) + 1);
    EXPECT_EQ(s, v) << "new values are zero";
    s.assign(static_cast<std::size_t>(n), 3);
    EXPECT_EQ(s, std::vector<int>(static_cast<std::size_t>(n), 3));
}

// Over a list of every size, inline or on the heap: the values written are
// the list, whatever it held before.
TEST_P(InlineListSizes, OverwriteHoldsWhatTheCallerWrites) {
    const int n = GetParam();
    for (int before : {0, 3, 4, 5, 9}) {
        Seats s = counted(before);
        int* at = s.overwrite(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) at[i] = 10 + i;
        EXPECT_EQ(s, countedVector(n)) << "over " << before;
        s.push_back(99); // and it goes on as a list
        EXPECT_EQ(s.back(), 99) << "over " << before;
        EXPECT_EQ(s.size(), static_cast<std::size_t>(n) + 1) << "over " << before;
    }
}

INSTANTIATE_TEST_SUITE_P(InlineAndOnTheHeap, InlineListSizes, ::testing::Values(0, 3, 4, 5, 9));

TEST(InlineList, PushingItsOwnValueWhileGrowingCopiesItFirst) {
    Seats s = counted(4); // full: the next push moves the values to the heap
    s.push_back(s[1]);
    s.push_back(s.back());
    EXPECT_EQ(s, (std::vector<int>{10, 11, 12, 13, 11, 11}));
}

} // namespace
