/*
 * Holds the changeable look of one skeleton over shared, constant data. Slots store only the name
 * of the attachment they show; resolve turns slot and name into an attachment when asked, trying
 * the worn skin before the default one. A change of skin therefore shows in the next drawParts
 * without touching the slots.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    if (!m_data) return;
    // Each entry points into the shared data, which m_data keeps alive.
    for (auto& skin : m_data->skins())
        for (auto& a : skin.attachments) m_attachments.push_back(Attachment{&a, skin.name, a.alpha});
    setSlotsToSetupPose();
}

bool Skeleton::setSkin(std::string_view name) {
    if (name.empty()) name = "default";
    if (!m_data || !m_data->findSkin(name)) {
        Log::error("skeleton '" + (m_data ? m_data->name() : std::string("(none)")) + "' has no skin '" +
                   std::string(name) + "'");
        return false;
    }
    m_skin = std::string(name);
    return true;
}

// Rebuilds m_slotShows with one name per data slot, in the same order, because other methods index
// it with slotIndex.
void Skeleton::setSlotsToSetupPose() {
    m_slotShows.clear();
    if (!m_data) return;
    for (auto& slot : m_data->slots()) m_slotShows.push_back(slot.attachment);
    for (auto& a : m_attachments) a.alpha = a.data->alpha;
}

std::vector<Attachment*> Skeleton::skinAttachments(std::string_view skin) {
    if (skin.empty()) skin = "default";
    std::vector<Attachment*> out;
    for (auto& a : m_attachments)
        if (a.skin == skin) out.push_back(&a);
    return out;
}

const Attachment* Skeleton::resolve(std::string_view slot, std::string_view name) const {
    const Attachment* fallback = nullptr;
    for (auto& a : m_attachments) {
        if (a.slot() != slot || a.name() != name) continue;
        if (a.skin == m_skin) return &a;
        if (a.skin == "default") fallback = &a;
    }
    // With skin "red" worn, a "hat" found only in "default" is returned from there; one found only
    // in a third skin gives null.
    return fallback;
}

Attachment* Skeleton::findAttachment(std::string_view slot, std::string_view name) {
    return const_cast<Attachment*>(resolve(slot, name));
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view name) {
    int index = m_data ? m_data->slotIndex(slot) : -1;
    // An empty name skips the lookup, since it hides the slot.
    if (index < 0 || (!name.empty() && !resolve(slot, name))) {
        Log::error("skeleton '" + (m_data ? m_data->name() : std::string("(none)")) + "' has no attachment '" +
                   std::string(name) + "' in slot '" + std::string(slot) + "'");
        return false;
    }
    m_slotShows[static_cast<std::size_t>(index)] = std::string(name);
    return true;
}

const Attachment* Skeleton::slotAttachment(std::string_view slot) const {
    int index = m_data ? m_data->slotIndex(slot) : -1;
    if (index < 0) return nullptr;
    const std::string& shows = m_slotShows[static_cast<std::size_t>(index)];
    return shows.empty() ? nullptr : resolve(slot, shows);
}

std::vector<SkeletonDrawPart> Skeleton::drawParts(const std::string& bodySprite, Color tint) const {
    std::vector<SkeletonDrawPart> out;
    Color c{m_color.r * tint.r, m_color.g * tint.g, m_color.b * tint.b, m_color.a * tint.a};
    if (!bodySprite.empty()) out.push_back({bodySprite, c, {}});
    if (!m_data) return out;
    for (auto& slot : m_data->slots()) {
        const Attachment* a = slotAttachment(slot.name);
        if (!a || a->alpha <= 0 || a->data->type != AttachmentType::Region) continue;
        // Alphas multiply: 0.5 on the skeleton, 0.5 in the tint and 0.5 on the attachment draw at
        // 0.125.
        out.push_back({a->data->sprite, Color{c.r, c.g, c.b, c.a * a->alpha}, slot.name});
    }
    return out;
}

} // namespace engine
