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
    // story scenes
    ComponentRegistry::add<insetView>("insetView");
    ComponentRegistry::add<CinemaPointItem>("CinemaPointItem");
    // profile
    ComponentRegistry::add<AccountView>("AccountView");
    ComponentRegistry::add<SettingView>("SettingView");
    ComponentRegistry::add<ActiveCodeView>("ActiveCodeView");
    // achievements and handbook
    ComponentRegistry::add<AchieveView>("AchieveView");
    ComponentRegistry::add<ArchiveView>("ArchiveView");
    ComponentRegistry::add<WatchPicView>("WatchPicView");
}
