#include "dialogs/SaveFailureNotice.h"

#include "dialogs/MessageText.h"
#include "dialogs/WaringView.h"
#include "engine/engine.h"

namespace SaveFailureNotice {
namespace {

using Cause = SaveStore::Failure::Cause;

// What the last notice told, so a run of the same failure shows it once.
struct Shown {
    Cause cause = Cause::Other;
    std::string path;
};
Shown s_shown;

void onFailure(const SaveStore::Failure& failure) {
    const bool same = !failure.firstInARow && failure.cause == s_shown.cause && failure.path == s_shown.path;
    // A failure while the game goes to the background is told when it comes
    // back: that resume saves again.
    if (same || engine::Engine::appPaused()) return;
    WaringView* box = WaringView::showMsgByKey("key_saveFailed");
    if (!box) return; // no screen to show it on yet; the next save point tries again
    box->m_contentText = textOf(failure);
    s_shown = {failure.cause, failure.path};
}

} // namespace

std::string textOf(const SaveStore::Failure& failure) {
    // Not a failure to try again at the next save: every save of the run is withheld.
    if (failure.cause == Cause::Withheld) return msgtext::msg("key_saveWithheld", {failure.path});
    std::string cause;
    switch (failure.cause) {
    case Cause::NotAFolder: cause = msgtext::msg("key_saveFailed_notFolder", {failure.path}); break;
    case Cause::ReadOnly: cause = msgtext::msg("key_saveFailed_readOnly", {failure.path}); break;
    case Cause::DiskFull: cause = msgtext::msg("key_saveFailed_diskFull"); break;
    case Cause::Withheld:
    case Cause::Other: cause = failure.detail; break;
    }
    return msgtext::msg("key_saveFailed", {cause});
}

void install() {
    s_shown = {};
    SaveStore::setFailureListener(onFailure);
}

} // namespace SaveFailureNotice
