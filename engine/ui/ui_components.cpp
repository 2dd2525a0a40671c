#include "engine/camera.h"
#include "engine/components.h"
#include "engine/input/event_system.h"
#include "engine/physics2d/collider2d.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void registerUiComponents() {
    ComponentRegistry::add<RectTransform>("RectTransform");
    ComponentRegistry::add<Camera>("Camera");
    ComponentRegistry::add<Canvas>("Canvas");
    ComponentRegistry::add<CanvasScaler>("CanvasScaler");
    ComponentRegistry::add<CanvasGroup>("CanvasGroup");
    ComponentRegistry::add<Image>("Image");
    ComponentRegistry::add<Text>("Text");
    ComponentRegistry::add<Outline>("Outline");
    ComponentRegistry::add<Button>("Button");
    ComponentRegistry::add<Toggle>("Toggle");
    ComponentRegistry::add<ToggleGroup>("ToggleGroup");
    ComponentRegistry::add<Slider>("Slider");
    ComponentRegistry::add<ScrollRect>("ScrollRect");
    ComponentRegistry::add<InputField>("InputField");
    ComponentRegistry::add<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::add<LayoutElement>("LayoutElement");
    ComponentRegistry::add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::add<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::add<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::add<RectMask2D>("RectMask2D");
    ComponentRegistry::add<Mask>("Mask");
    ComponentRegistry::add<EventSystem>("EventSystem");
    ComponentRegistry::add<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::add<CircleCollider2D>("CircleCollider2D");
}

} // namespace engine
