/*
 * Turns a sprite name and a size into a one-picture skeleton by writing a short XML text and
 * parsing it, both when a template is read and on later setSprite calls.
 */
#include "game/board/RackSprite.h"


#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/template.h"

void RackSprite::configure(const engine::TemplateNode& node) {
    if (!setSprite(node.str("sprite"), node.number("width", m_width), node.number("height", m_height)))
        node.fail("RackSprite needs a sprite and a positive size");
}

bool RackSprite::setSprite(const std::string& sprite, float width, float height) {
    if (sprite.empty() || width <= 0 || height <= 0) return false;
    std::string xml = "<skeleton width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\" sprite=\"" + sprite + "\"/>";
    std::string error;
    auto data = engine::SkeletonData::parse("sprite:" + sprite, xml, &error);
    if (!data) {
        engine::Log::error("RackSprite '" + sprite + "': " + error);
        return false;
    }
    // The fields change after a successful parse, so a failed call keeps the old picture and size.
    m_sprite = sprite;
    m_width = width;
    m_height = height;
    setSkeletonData(std::shared_ptr<const engine::SkeletonData>(std::move(data)));
    initialize(true);
    return true;
}
