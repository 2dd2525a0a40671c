#pragma once
// Registers the profile, settings and gift-code dialogs with the template loader.
void registerProfileComponents();
