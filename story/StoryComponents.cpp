/*
 * Hands the template loader one table of component names and factories, covering the story scenes,
 * the dialogs and the handbook.
 */
#include "story/StoryComponents.h"

#include "engine/template.h"
#include "story/AccountView.h"
#include "story/AchieveView.h"
#include "story/ActiveCodeView.h"
#include "story/ArchiveView.h"
#include "story/CinemaPointItem.h"
#include "story/SettingView.h"
#include "story/WatchPicView.h"
#include "story/insetView.h"

void registerStoryComponents() {
    using engine::ComponentRegistry;
    using engine::ComponentType;
    using engine::makeComponent;
    // Each entry pairs the name used to look a component up with the function that makes it. The
    // names that registerHandbookComponents and registerProfileComponents add appear here as well.
    static constexpr ComponentType kTypes[] = {
        // story scenes
        {"insetView", makeComponent<insetView>},
        {"CinemaPointItem", makeComponent<CinemaPointItem>},
        // profile
        {"AccountView", makeComponent<AccountView>},
        {"SettingView", makeComponent<SettingView>},
        {"ActiveCodeView", makeComponent<ActiveCodeView>},
        // achievements and handbook
        {"AchieveView", makeComponent<AchieveView>},
        {"ArchiveView", makeComponent<ArchiveView>},
        {"WatchPicView", makeComponent<WatchPicView>},
    };
    ComponentRegistry::add(kTypes);
}
