/*
 * Makes the engine's UI components, along with the camera, the event system and two 2D colliders,
 * available by name. Each table row pairs a name with the makeComponent instance for one class,
 * and the whole table goes to ComponentRegistry in a single call. A new component needs its header
 * included above and a row here.
 */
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
    // The names are plain text, independent of the C++ class names: renaming a class leaves its
    // string as it was. The table is static, so its rows outlive this call.
    static constexpr ComponentType kTypes[] = {
        {"RectTransform", makeComponent<RectTransform>},
        {"Camera", makeComponent<Camera>},
        {"Canvas", makeComponent<Canvas>},
        {"CanvasScaler", makeComponent<CanvasScaler>},
        {"CanvasGroup", makeComponent<CanvasGroup>},
        {"Image", makeComponent<Image>},
        {"Text", makeComponent<Text>},
        {"Outline", makeComponent<Outline>},
        {"Button", makeComponent<Button>},
        {"Toggle", makeComponent<Toggle>},
        {"ToggleGroup", makeComponent<ToggleGroup>},
        {"Slider", makeComponent<Slider>},
        {"ScrollRect", makeComponent<ScrollRect>},
        {"InputField", makeComponent<InputField>},
        {"ContentSizeFitter", makeComponent<ContentSizeFitter>},
        {"LayoutElement", makeComponent<LayoutElement>},
        {"HorizontalLayoutGroup", makeComponent<HorizontalLayoutGroup>},
        {"VerticalLayoutGroup", makeComponent<VerticalLayoutGroup>},
        {"GridLayoutGroup", makeComponent<GridLayoutGroup>},
        {"RectMask2D", makeComponent<RectMask2D>},
        {"Mask", makeComponent<Mask>},
        {"EventSystem", makeComponent<EventSystem>},
        {"BoxCollider2D", makeComponent<BoxCollider2D>},
        {"CircleCollider2D", makeComponent<CircleCollider2D>},
    };
    // Passes the array itself, so there is no separate row count to keep up to date.
    ComponentRegistry::add(kTypes);
}

} // namespace engine
