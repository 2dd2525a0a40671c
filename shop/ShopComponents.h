#pragma once
// Registers every shop screen with the template loader: the shop dialog and the
// cube shop, the cat shop and the daily sign-in, the capsule machine and its
// pool popup, the lucky wheel, the reward box and the reward popup.
void registerShopComponents();
