#pragma once
// Registers the decoration screen with the template loader.
void registerDecorationScreenComponents();
