#pragma once
// The shipped game on a clean slate for a soak: the whole-game fixture with
// its own private folder.
#include "tests/scenario/HeadlessGameFixture.h"

class SoakFixture : public HeadlessGameFixture {
protected:
    SoakFixture() : HeadlessGameFixture("catracks_soak_") {}
};
