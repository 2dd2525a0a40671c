#pragma once
// Registers the decoration screen and the travel dialog with its two box
// dialogs with the template loader.
void registerDecorationComponents();
