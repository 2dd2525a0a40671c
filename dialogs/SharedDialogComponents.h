#pragma once
// Registers the dialogs every part of the game opens (the message box and its
// advert notices, the "more to come" notice, the story-scene player) with the
// template loader.
void registerSharedDialogComponents();
