/*
 * Builds the stop screen for broken game files: picks built-in texts by language and kind of
 * failure, cuts the file's path out of the loader's message and hands both to StopScreen. The
 * language must be settled before show, which reads it from GameBaseConfig.
 */
#include "game/flow/DamagedFilesScreen.h"

#include "engine/log.h"
#include "game/flow/StopScreen.h"

DamagedFilesScreen::Texts DamagedFilesScreen::texts(res_Location language, bool unreadable) {
    // Both Chinese settings get the same wording.
    const bool chinese = language == res_Location_ch || language == res_Location_cht;
    if (unreadable && chinese)
        return {"游戏文件无法读取",
                "游戏自带的部分文件无法读取（磁盘或系统拒绝了读取），所以游戏无法启动。\n\n你的游戏进度没有被改动。\n\n"
                "请关闭其他程序后再打开游戏；如果仍然如此，请检查磁盘，或重新安装游戏。",
                "无法读取的文件：", "退出"};
    if (unreadable)
        return {"The game's files could not be read",
                "Some of the game's own files could not be read (the disk or the system refused), so the game "
                "cannot start.\n\nYour progress has not been changed.\n\n"
                "Close other programs and start the game again; if it keeps happening, check the disk or "
                "reinstall the game.",
                "File that could not be read: ", "Quit"};
    if (chinese)
        return {"游戏文件已损坏",
                "游戏自带的部分文件已损坏，所以游戏无法启动。\n\n你的游戏进度没有被改动。\n\n"
                "请从获得游戏的地方重新安装游戏，然后再打开。",
                "损坏的文件：", "退出"};
    return {"The game's files are damaged",
            "Some of the game's own files are damaged, so the game cannot start.\n\n"
            "Your progress has not been changed.\n\n"
            "Please reinstall the game from where you got it, then start it again.",
            "Damaged file: ", "Quit"};
}

std::string DamagedFilesScreen::damagedFile(std::string_view loadError) {
    // Relies on resource paths having no comma or colon of their own. With neither in the message,
    // end is npos and the whole message is returned.
    const std::size_t end = loadError.find_first_of(",:");
    return std::string(loadError.substr(0, end));
}

engine::GameObject* DamagedFilesScreen::show(std::string_view loadError, bool unreadable) {
    // Set before the screen is built, so shown() reports the stop whatever StopScreen returns.
    s_shown = true;
    engine::Log::error(unreadable ? "the game's files could not be read: start-up stopped at the damaged-files screen"
                                  : "the game's files are damaged: start-up stopped at the damaged-files screen");
    const Texts t = texts(GameBaseConfig::m_curLanguage, unreadable);
    // The label carries its own colon and spacing, so the path is appended directly: "Damaged
    // file: xmlData/cat".
    return StopScreen::show(kRootName, {t.title, t.body, t.fileLabel + damagedFile(loadError), t.quit});
}
