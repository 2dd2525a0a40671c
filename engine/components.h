#pragma once
// Registers every component type the engine offers to object templates
// (Image, Text, Button, Camera, BoxCollider2D, skeletons, particles, audio...).
// Call once at start-up before the first template is instantiated; calling
// again does nothing.
namespace engine {

void registerEngineComponents();

// Each family registers its own types.
void registerUiComponents();     // engine/ui, engine/input, engine/physics2d, cameras
void registerMotionComponents(); // engine/tween, engine/skeleton, engine/particles, engine/audio

} // namespace engine
