#include "dialogs/SharedDialogComponents.h"

#include "dialogs/UnlockMoreView.h"
#include "dialogs/WaringView.h"
#include "dialogs/cinemaView.h"
#include "engine/template.h"

void registerSharedDialogComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<cinemaView>("cinemaView");
    ComponentRegistry::add<UnlockMoreView>("UnlockMoreView");
    ComponentRegistry::add<WaringView>("WaringView");
    ComponentRegistry::add<WatchAdCallbackView>("WatchAdCallbackView");
    ComponentRegistry::add<WatchAdTipsView>("WatchAdTipsView");
}
