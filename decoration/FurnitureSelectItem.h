#pragma once
// One tab of the decoration screen's cat list: remembers which furniture
// piece it stands for. Added to each "Prefab/Item/FurnitureSelectItem"
// instance when the list is built; destroyed with the tab on the next build.
#include "engine/component.h"

class FurnitureSelectItem : public engine::Component {
public:
    int m_furnitureId = -1; // a DecorationData id
};
