#pragma once
// The stand-in advert service a test scripts, started as the game starts
// its mediation; stopScriptedAds() leaves no service behind.
#include <memory>

#include "framework/platform/AdsScript.h"
#include "framework/platform/SimulatedAdService.h"

namespace testsupport {

inline std::shared_ptr<zorv::SimulatedAdService> startScriptedAds() {
    auto ads = std::make_shared<zorv::SimulatedAdService>();
    zorv::AdsScript::setService(ads);
    zorv::AdsScript::reset();
    zorv::AdsScript::startMediation();
    return ads;
}

inline void stopScriptedAds() {
    zorv::AdsScript::reset();
    zorv::AdsScript::setService(nullptr);
}

} // namespace testsupport
