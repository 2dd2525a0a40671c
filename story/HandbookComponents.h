#pragma once
// Registers the cat handbook and the travel picture viewer with the template loader.
void registerHandbookComponents();
