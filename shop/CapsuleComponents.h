#pragma once
// Registers the capsule machine and its pool contents popup with the template loader.
void registerCapsuleComponents();
