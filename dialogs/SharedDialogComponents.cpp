/*
 * Adds five dialog components to the engine's component registry, each as a name paired with the
 * factory for its class.
 */
#include "dialogs/SharedDialogComponents.h"

#include "dialogs/UnlockMoreView.h"
#include "dialogs/WaringView.h"
#include "dialogs/cinemaView.h"
#include "engine/template.h"

void registerSharedDialogComponents() {
    using engine::ComponentRegistry;
    using engine::ComponentType;
    using engine::makeComponent;
    // Static storage keeps the table alive after this function returns.
    static constexpr ComponentType kTypes[] = {
        {"cinemaView", makeComponent<cinemaView>},
        {"UnlockMoreView", makeComponent<UnlockMoreView>},
        {"WaringView", makeComponent<WaringView>},
        {"WatchAdCallbackView", makeComponent<WatchAdCallbackView>},
        {"WatchAdTipsView", makeComponent<WatchAdTipsView>},
    };
    ComponentRegistry::add(kTypes);
}
