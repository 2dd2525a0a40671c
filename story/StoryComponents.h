#pragma once
// Registers the story scenes, the profile, settings and gift-code dialogs, the
// achievements, the cat handbook and its picture viewer, and the message and
// progress notices with the template loader.
void registerStoryComponents();
