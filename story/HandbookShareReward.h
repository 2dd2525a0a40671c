#pragma once
// The daily share reward of the handbook and of the picture viewer: each has
// its own flag and preference key, both cleared by the daily reset.
namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

// Pays Global::SHARE_DIAMOND_NUM diamonds unless flag is set: sets the flag
// and its preference first (so a repeated share message finds it set), hides
// the hint and shows the diamond toast on toastCanvas. True when it paid.
bool payShareReward(bool& flag, const char* prefKey, engine::GameObject* hint, engine::RectTransform* toastCanvas);
