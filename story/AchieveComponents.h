#pragma once
// Registers the achievements dialog and the lucky wheel with the template loader.
void registerAchieveComponents();
