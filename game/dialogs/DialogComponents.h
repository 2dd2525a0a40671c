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

    static void clear() { showCinema = nullptr; }
};
