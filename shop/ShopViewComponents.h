#pragma once
// Registers the shop dialog and the cube shop with the template loader.
void registerShopsComponents();
