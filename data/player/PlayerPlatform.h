#pragma once
// The host bridge and the audio service as the player's state uses them:
// analytics events and the background music of the gold multiplier. One place,
// so the player's state reads the same whatever the platform answers.
#include <string>
#include <string_view>

class PlayerPlatform {
public:
    PlayerPlatform() = delete;

    static void onEvent(std::string_view key, std::string_view param);
    static void onUse(std::string_view items, int num);
    static void onTdReward(std::string_view describ, int num);
    // Switches the shared music player to the looping clip.
    static void playMusic(std::string_view clipName);
};
