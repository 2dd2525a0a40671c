#pragma once
// Registers the story scenes' components with the template loader.
void registerStoryComponents();
