#pragma once
// The phase of one finger in a frame; shared by the input system and the
// desktop back end that feeds it.
namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

} // namespace engine
