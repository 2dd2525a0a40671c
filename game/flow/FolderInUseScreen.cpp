/*
 * Holds the lock that keeps a data folder to one running game, and builds the screen for a start
 * that was refused. take comes first: it records the folder and the refusal that folder(),
 * refused() and show() rely on, and release gives the lock up.
 */
#include "game/flow/FolderInUseScreen.h"

#include <optional>

#include "engine/files.h"
#include "engine/folder_lock.h"
#include "engine/log.h"
#include "game/flow/StopScreen.h"

namespace {

// Engaged only while this run holds the folder.
std::optional<engine::FolderLock> s_lock;

} // namespace

bool FolderInUseScreen::take(const std::string& folder) {
    // Drops an earlier lock and refusal first, so taking a folder again does not run into this
    // run's own lock.
    release();
    // Recorded before the outcome is known, because show() names the folder after a refusal.
    s_folder = folder;
    if (!engine::Files::isFolder(folder) && !engine::Files::makeFolders(folder)) {
        engine::Log::warning("the data folder " + folder + " cannot be made, so it is not locked for this run");
        return true;
    }
    engine::FolderLock lock = engine::FolderLock::acquire(folder, kLockFile);
    switch (lock.status()) {
    // Moved to the static so that the lock outlives this call; the local one ends with it.
    case engine::FolderLock::Status::Held: s_lock = std::move(lock); return true;
    case engine::FolderLock::Status::InUse:
        // The one outcome that returns false; a lock that failed for other reasons lets the game
        // go on unlocked.
        s_refused = true;
        engine::Log::error(line(folder));
        return false;
    case engine::FolderLock::Status::Failed:
        engine::Log::warning("the data folder is not locked for this run: " + lock.error());
        return true;
    }
    return true;
}

void FolderInUseScreen::release() {
    // s_folder and s_shown are left as they were.
    s_lock.reset();
    s_refused = false;
}

std::string FolderInUseScreen::line(const std::string& folder) {
    return "another catracks game is using the data folder " + folder +
           "; this one ends at once and writes nothing there (close the other game, or start with "
           "another --data-dir)";
}

FolderInUseScreen::Texts FolderInUseScreen::texts(res_Location language) {
    if (language == res_Location_ch || language == res_Location_cht)
        return {"游戏已经在运行",
                "另一个游戏窗口正在使用这个存档文件夹，所以这个窗口不能同时打开它。\n\n你的游戏进度没有被改动。\n\n"
                "请回到已经打开的游戏，或者先关闭它，然后再打开游戏。",
                "存档文件夹：", "退出"};
    return {"The game is already running",
            "Another game is using this save folder, so this one cannot open it at the same time.\n\n"
            "Your progress has not been changed.\n\n"
            "Go back to the game that is open, or close it first and then start the game again.",
            "Save folder: ", "Quit"};
}

engine::GameObject* FolderInUseScreen::show() {
    s_shown = true;
    const Texts t = texts(GameBaseConfig::m_curLanguage);
    return StopScreen::show(kRootName, {t.title, t.body, t.folderLabel + s_folder, t.quit});
}
