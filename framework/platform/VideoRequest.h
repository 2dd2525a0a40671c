#pragma once
// A screen's request for a rewarded video. The result reaches the screen only
// while it lives. Once the screen has died the request is forgotten (the
// pending callback is cleared, so the next offer may ask again) and whenGone,
// if given, hears the result instead: a reward the player earned that must
// not be lost with the screen that offered it.
#include <functional>
#include <string>
#include <utility>

#include "engine/object.h"
#include "framework/platform/AdsScript.h"

namespace zorv {

// The callback for AdsScript::mVideoCallback, or for a dialog that asks on
// the screen's behalf. onResult(Owner&, issuccess, paltom).
template <class Owner, class OnResult>
AdsScript::VideoComplete::Fn videoResultFor(engine::Handle<Owner> owner, OnResult onResult,
                                            std::function<void(bool)> whenGone = {}) {
    return [owner, onResult = std::move(onResult), whenGone = std::move(whenGone)](bool ok, const std::string& label) {
        if (Owner* live = owner.get()) {
            onResult(*live, ok, label);
            return;
        }
        AdsScript::mVideoCallback = nullptr;
        if (whenGone) whenGone(ok);
    };
}

// Asks for the video with the callback; false, asking nothing, while another
// video with a pending result is showing.
inline bool requestVideo(AdsScript::VideoComplete::Fn onResult) {
    if (!AdsScript::canplayVideo()) return false;
    AdsScript::mVideoCallback += std::move(onResult);
    AdsScript::RequestVideo("");
    return true;
}

template <class Owner, class OnResult>
bool requestVideoFor(engine::Handle<Owner> owner, OnResult onResult, std::function<void(bool)> whenGone = {}) {
    return requestVideo(videoResultFor(std::move(owner), std::move(onResult), std::move(whenGone)));
}

} // namespace zorv
