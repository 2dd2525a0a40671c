#pragma once
// One skeleton's own look: the skin it wears, which attachment each slot
// shows, every attachment's alpha, and a tint. Built from shared data; every
// instance changes only its own copy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

// The state of one attachment of the data (of any skin) on this skeleton.
struct Attachment {
    const AttachmentData* data = nullptr;
    std::string skin;
    float alpha = 1;
    const std::string& slot() const { return data->slot; }
    const std::string& name() const { return data->name; }
    const std::string& path() const { return data->path; }
    bool isRegion() const { return data->type == AttachmentType::Region; }
};

// What a renderer draws for a skeleton: the body art, then the visible
// attachments in slot order, each with its colour (tint and alpha applied).
struct SkeletonDrawPart {
    std::string sprite;
    Color color;
    std::string slot; // empty for the body
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    const std::shared_ptr<const SkeletonData>& data() const { return m_data; }
    const std::string& skinName() const { return m_skin; }
    // Wears a skin of the data; false (and logged) when there is none of that name.
    bool setSkin(std::string_view name);
    // Every slot back to its setup attachment, every alpha back to the data's.
    void setSlotsToSetupPose();

    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    void setAlpha(float a) { m_color.a = a; }

    // All attachments of the data, skin by skin in data order.
    std::vector<Attachment>& attachments() { return m_attachments; }
    const std::vector<Attachment>& attachments() const { return m_attachments; }
    // The attachments of one skin ("default" when empty).
    std::vector<Attachment*> skinAttachments(std::string_view skin = {});
    // Found in the worn skin first, then in the default skin.
    Attachment* findAttachment(std::string_view slot, std::string_view name);
    // Shows that attachment in the slot ("" hides the slot); false when unknown.
    bool setAttachment(std::string_view slot, std::string_view name);
    // The attachment a slot shows now, or null.
    const Attachment* slotAttachment(std::string_view slot) const;

    std::vector<SkeletonDrawPart> drawParts(const std::string& bodySprite, Color tint) const;

private:
    const Attachment* resolve(std::string_view slot, std::string_view name) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::string m_skin = "default";
    Color m_color = Color::white();
    std::vector<Attachment> m_attachments;
    std::vector<std::string> m_slotShows; // per data slot: the attachment name shown
};

} // namespace engine
