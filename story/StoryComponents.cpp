#include "story/StoryComponents.h"

#include "engine/template.h"
#include "story/AccountView.h"
#include "story/AchieveView.h"
#include "story/ActiveCodeView.h"
#include "story/ArchiveView.h"
#include "story/CinemaPointItem.h"
#include "story/ProgressNotices.h"
#include "story/SettingView.h"
#include "story/UnlockMoreView.h"
#include "story/WaringView.h"
#include "story/WatchPicView.h"
#include "story/cinemaView.h"
#include "story/insetView.h"

void registerStoryComponents() {
    using engine::ComponentRegistry;
    // story scenes
    ComponentRegistry::add<cinemaView>("cinemaView");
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
    // notices
    ComponentRegistry::add<UnlockMoreView>("UnlockMoreView");
    ComponentRegistry::add<WaringView>("WaringView");
    ComponentRegistry::add<WatchAdCallbackView>("WatchAdCallbackView");
    ComponentRegistry::add<WatchAdTipsView>("WatchAdTipsView");
    ComponentRegistry::add<addLevelView>("addLevelView");
    ComponentRegistry::add<UnlockRoomView>("UnlockRoomView");
    ComponentRegistry::add<RateView>("RateView");
}
