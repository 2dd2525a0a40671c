#pragma once
// Slider: a value between a minimum and a maximum, shown by a fill rectangle
// that grows with it and a handle that sits at it; pressing or dragging in the
// slider's area sets it. onValueChanged tells each new value.
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    float minValue() const { return m_min; }
    void setMinValue(float v);
    float maxValue() const { return m_max; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_whole; }
    void setWholeNumbers(bool on);
    float value() const { return m_value; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float v);
    SliderDirection direction() const { return m_direction; }
    void setDirection(SliderDirection d);
    UiEvent<float>& onValueChanged() { return m_onValueChanged; }

    RectTransform* fillRect() const { return m_fill.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handle.get(); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData& data) override;
    void onCreate() override;
    void configure(const TemplateNode& node) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(const PointerEventData& data);
    bool reversed() const;
    int axis() const;

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_whole = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Handle<RectTransform> m_fill;
    Handle<RectTransform> m_handle;
    UiEvent<float> m_onValueChanged;
};

} // namespace engine
