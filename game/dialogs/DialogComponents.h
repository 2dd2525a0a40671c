#pragma once
// The seam through which the merge board's announcement and upgrade dialogs
// (new cat, off-line earnings, cage upgrade) start story scenes, which are
// built elsewhere.
#include <functional>

class DialogSeams {
public:
    DialogSeams() = delete;

    // cinemaView::showCinema(group, end, skip): plays story group `group`; `end`
    // runs after a normal end (may be empty). Installed at start-up;
    // while empty the request is logged and dropped.
    inline static std::function<void(int group, std::function<void()> end)> showCinema;

    // Plays the group through the seam, or logs that no story player is installed.
    static void playCinema(int group, std::function<void()> end = {});

    // Runs fn once no dialog stands over the main screen but one of type
    // `asking` (the dialog that asks, closing itself): a story over Level up
    // or "Welcome back", and the guide it hands over to, would stand over a
    // dialog the player is not done with. Looked at every tenth of a second.
    static void whenClear(std::function<void()> fn, int asking = -1);

    static void clear() { showCinema = nullptr; }
};
