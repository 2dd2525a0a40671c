/*
 * Turns the save store's load report into a message box shown at most once until reset. textOf
 * builds the text: one sentence for each refused file, then one naming the backup or the new game.
 * showOnce may be called again and again, because s_done is set only when the box has opened or
 * there was nothing to tell.
 */
#include "dialogs/LoadNotice.h"

#include "data/config/GameBaseConfig.h"
#include "dialogs/MessageText.h"
#include "dialogs/WaringView.h"

namespace LoadNotice {
namespace {

bool s_done = false;

} // namespace

std::string textOf(const SaveStore::LoadReport& report) {
    if (report.refused.empty() || report.source == SaveStore::LoadSource::SaveFile) return {};
    // Chinese sentences follow each other without a space.
    const res_Location language = GameBaseConfig::m_curLanguage;
    const char* gap = language == res_Location_ch || language == res_Location_cht ? "" : " ";
    std::string text;
    for (const SaveStore::Refused& r : report.refused) {
        if (!text.empty()) text += gap;
        text += r.unreadable ? msgtext::msg("key_loadNotice_unreadable", {r.path})
                             : msgtext::msg("key_loadNotice_damaged", {r.path, r.keptAt});
    }
    text += gap;
    text += report.source == SaveStore::LoadSource::Backup
                ? msgtext::msg("key_loadNotice_backup", {SaveStore::backupPath()})
                : msgtext::msg("key_loadNotice_newGame");
    return text;
}

void showOnce() {
    if (s_done) return;
    const std::string text = textOf(SaveStore::lastLoad());
    if (text.empty()) {
        s_done = true;
        return;
    }
    // showMsgByKey takes a message key, so the box opens on key_empty and gets the finished text
    // afterwards.
    WaringView* box = WaringView::showMsgByKey("key_empty");
    if (!box) return; // no screen yet: the next try shows it
    box->m_contentText = text;
    s_done = true;
}

void reset() { s_done = false; }

} // namespace LoadNotice
