#pragma once
// Image: a sprite drawn over the widget's rectangle in its colour. Simple
// stretches the sprite; Sliced keeps the sprite's border insets and stretches
// the middle; Filled shows a part of it (a progress bar or a pie) by a fill
// method, origin and amount. Without a sprite it is a plain coloured rectangle.
#include <memory>
#include <string>

#include "engine/resources.h"
#include "engine/ui/fill_method.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
// Fill origins by method: Horizontal: 0 left, 1 right. Vertical: 0 bottom,
// 1 top. Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right,
// 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top, 3 right.
// Radial360: the start 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic, public LayoutSource {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<const Sprite> sprite);
    // Loads the sprite by resource path; a missing sprite leaves none (logged).
    bool setSpritePath(std::string_view path);
    // The resource path of the sprite shown, "" when none.
    std::string spritePath() const { return m_sprite ? m_sprite->path : std::string(); }
    // Sizes the rectangle to the sprite's pixel size.
    void setNativeSize();

    ImageType type() const { return m_type; }
    void setType(ImageType t);
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int origin);
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount); // clamped to 0..1
    bool fillClockwise() const { return m_clockwise; }
    void setFillClockwise(bool on);
    bool fillCenter() const { return m_fillCenter; }
    void setFillCenter(bool on);
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on);

    float preferredWidth() const override;
    float preferredHeight() const override;

    void onCreate() override;
    void configure(const TemplateNode& node) override;

protected:
    void populateMesh(UiMesh& mesh) const override;

private:
    void simpleMesh(UiMesh& mesh, Rect r) const;
    void slicedMesh(UiMesh& mesh, Rect r) const;
    void filledMesh(UiMesh& mesh, Rect r) const;
    Rect drawRect() const; // the rectangle, narrowed when the aspect is preserved

    std::shared_ptr<const Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_clockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
    bool m_nativeSizeOnCreate = false;
};

} // namespace engine
