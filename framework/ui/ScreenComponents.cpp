/*
 * Ties the component names used in object templates to factories for their classes, through one
 * table handed to the engine's registry. A new framework component needs its header and a row in
 * that table before this function registers it.
 */
#include "framework/ui/ScreenComponents.h"

#include "engine/template.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CustomButton.h"
#include "framework/widgets/CustomImage.h"
#include "framework/widgets/CustomScrollRect.h"
#include "framework/widgets/CustomText.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/GuideHighlightMask.h"
#include "framework/widgets/ScrollList.h"
#include "framework/widgets/TabviewView.h"

namespace zorv::UI {

void registerScreenComponents() {
    static bool done = false;
    if (done) return;
    // Set before the registry is touched, so a repeated call returns early and adds no name twice.
    done = true;
    using engine::ComponentRegistry;
    using engine::ComponentType;
    using engine::makeComponent;
    // Each row pairs the template's name with the function that makes the component.
    static constexpr ComponentType kTypes[] = {
        {"UIManager", makeComponent<UIManager>},
        {"BaseUI", makeComponent<BaseUI>},
        {"CustomText", makeComponent<CustomText>},
        {"CustomImage", makeComponent<CustomImage>},
        {"CustomButton", makeComponent<CustomButton>},
        {"CustomScrollRect", makeComponent<CustomScrollRect>},
        {"TabviewView", makeComponent<TabviewView>},
        {"ScrollList", makeComponent<ScrollList>},
        {"GuidView", makeComponent<GuidView>},
        {"GuideHighlightMask", makeComponent<zorvUI::GuideHighlightMask>},
    };
    ComponentRegistry::add(kTypes);
}

} // namespace zorv::UI
