/*
 * Ties two template component names to their classes, so that templates can create them.
 */
#include "story/HandbookComponents.h"

#include "engine/template.h"
#include "story/ArchiveView.h"
#include "story/WatchPicView.h"

void registerHandbookComponents() {
    engine::ComponentRegistry::add<ArchiveView>("ArchiveView");
    engine::ComponentRegistry::add<WatchPicView>("WatchPicView");
}
