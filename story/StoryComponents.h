#pragma once
// Registers the illustrated story scenes, the profile, settings and gift-code
// dialogs, the achievements, the cat handbook and its picture viewer with the
// template loader.
void registerStoryComponents();
