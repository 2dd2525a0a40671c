#include "story/StoryComponents.h"

#include "engine/template.h"
#include "story/CinemaPointItem.h"
#include "story/cinemaView.h"
#include "story/insetView.h"

void registerStoryComponents() {
    engine::ComponentRegistry::add<cinemaView>("cinemaView");
    engine::ComponentRegistry::add<insetView>("insetView");
    engine::ComponentRegistry::add<CinemaPointItem>("CinemaPointItem");
}
