#pragma once
// Registers the shop and reward screens with the template loader.
void registerShopComponents();
