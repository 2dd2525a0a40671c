/*
 * Hands the player state's analytics events to MobileMethd and its music changes to AudioManager's
 * default player, copying each text view into a string first, so callers may pass a literal or
 * part of a longer text.
 */
#include "data/player/PlayerPlatform.h"

#include <string>

#include "framework/platform/AudioManager.h"
#include "framework/platform/MobileMethd.h"

using zorv::Common::MobileMethd;

void PlayerPlatform::onEvent(std::string_view key, std::string_view param) {
    MobileMethd::onEvent(std::string(key), std::string(param));
}

void PlayerPlatform::onUse(std::string_view items, int num) { MobileMethd::onUse(std::string(items), num); }

void PlayerPlatform::onTdReward(std::string_view describ, int num) {
    MobileMethd::onTdReward(std::string(describ), num);
}

void PlayerPlatform::playMusic(std::string_view clipName) {
    zorv::AudioManager::playMusic(zorv::AudioManager::defaultPlayer(), std::string(clipName));
}
