#pragma once
// What a skeleton asset says: its size, the art it is drawn with, named
// animations (duration, loop flag, frames), skins, slots and attachments.
// Loaded once per name from "spine/<name>.xml" (docs/templates.md) and shared
// read-only by every skeleton that shows it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AttachmentType { Region, Mesh, BoundingBox, Point };

struct AttachmentData {
    std::string slot;
    std::string name;
    std::string path;   // the art name the attachment refers to (its name unless given)
    std::string sprite; // resource path the renderer draws
    AttachmentType type = AttachmentType::Region;
    float alpha = 1;
};

struct SkinData {
    std::string name;
    std::string sprite; // the body art while this skin is worn; empty: the skeleton's
    std::vector<AttachmentData> attachments;
    const AttachmentData* find(std::string_view slotName, std::string_view attachmentName) const;
};

struct SlotData {
    std::string name;
    std::string attachment; // shown in the setup pose; empty: nothing
};

struct AnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;                // the loop a starting animation gets unless told
    std::vector<std::string> frames;  // sprite paths, evenly spread over the duration
};

class SkeletonData {
public:
    const std::string& name() const { return m_name; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    const std::string& sprite() const { return m_sprite; }
    const std::vector<AnimationData>& animations() const { return m_animations; }
    const std::vector<SkinData>& skins() const { return m_skins; }
    const std::vector<SlotData>& slots() const { return m_slots; }

    const AnimationData* findAnimation(std::string_view name) const;
    const SkinData* findSkin(std::string_view name) const;
    const SkinData& defaultSkin() const { return m_skins.front(); }
    int slotIndex(std::string_view name) const;

    // The skeleton "spine/<name>", cached; null (logged once) when missing or broken.
    static std::shared_ptr<const SkeletonData> load(std::string_view name);
    // Parses a skeleton document; errors go to *error and give null.
    static std::shared_ptr<SkeletonData> parse(std::string_view name, std::string_view xml, std::string* error);
    static void clearCache();

private:
    std::string m_name;
    float m_width = 100;
    float m_height = 100;
    std::string m_sprite;
    std::vector<AnimationData> m_animations;
    std::vector<SkinData> m_skins; // the first is "default"
    std::vector<SlotData> m_slots; // in draw order
};

} // namespace engine
