#pragma once
// Registers the cat shop and the daily sign-in dialog with the template loader.
void registerCatShopComponents();
