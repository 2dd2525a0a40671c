#pragma once
// Registers the flying bonus's components with the template loader.
void registerFlyFishComponents();
