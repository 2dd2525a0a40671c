#pragma once
// Registers the travel dialog and its two box dialogs with the template loader.
void registerTravelComponents();
