#pragma once
// Registers the shelf restyling dialog with the template loader.
void registerRestyleComponents();
