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
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::add<UIManager>("UIManager");
    ComponentRegistry::add<BaseUI>("BaseUI");
    ComponentRegistry::add<CustomText>("CustomText");
    ComponentRegistry::add<CustomImage>("CustomImage");
    ComponentRegistry::add<CustomButton>("CustomButton");
    ComponentRegistry::add<CustomScrollRect>("CustomScrollRect");
    ComponentRegistry::add<TabviewView>("TabviewView");
    ComponentRegistry::add<ScrollList>("ScrollList");
    ComponentRegistry::add<GuidView>("GuidView");
    ComponentRegistry::add<zorvUI::GuideHighlightMask>("GuideHighlightMask");
}

} // namespace zorv::UI
