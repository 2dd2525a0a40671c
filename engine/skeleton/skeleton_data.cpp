/*
 * Reads skeleton descriptions from XML into data that many skeletons share. load looks in a
 * process-wide cache first, then fetches the text and hands it to parse, which checks names,
 * numbers and types and gives up on the first error, so no partly read skeleton gets out. Skins
 * are read before slots, because slots named only by attachments are added after the declared
 * ones. The order of the slots is the order in which a skeleton's parts are drawn.
 */
#include "engine/skeleton/skeleton_data.h"

#include <charconv>
#include <optional>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// A missing attribute takes the default and counts as success. On failure out may already be
// overwritten, so the caller has to drop the result.
bool readFloat(pugi::xml_node node, const char* attr, float def, float& out, std::string* error,
               std::string_view where) {
    auto a = node.attribute(attr);
    if (!a) {
        out = def;
        return true;
    }
    std::string_view s = a.value();
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number has to fill the whole attribute: "12px" stops at the p and is refused, and so is
    // an empty value.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || out < 0) {
        if (error) *error = std::string(where) + ": '" + attr + "' is not a number >= 0: '" + std::string(s) + "'";
        return false;
    }
    return true;
}

std::optional<AttachmentType> attachmentType(std::string_view s) {
    if (s.empty() || s == "region") return AttachmentType::Region;
    if (s == "mesh") return AttachmentType::Mesh;
    if (s == "boundingbox") return AttachmentType::BoundingBox;
    if (s == "point") return AttachmentType::Point;
    return std::nullopt;
}

// Loaded skeletons, and the keys whose failure has been logged already. Both use the key that load
// builds from resource root and name.
struct Cache {
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
    std::set<std::string, std::less<>> reported;
};

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

const AttachmentData* SkinData::find(std::string_view slotName, std::string_view attachmentName) const {
    for (auto& a : attachments)
        if (a.slot == slotName && a.name == attachmentName) return &a;
    return nullptr;
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    for (auto& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkinData* SkeletonData::findSkin(std::string_view name) const {
    for (auto& s : m_skins)
        if (s.name == name) return &s;
    return nullptr;
}

int SkeletonData::slotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view name, std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    std::string where = "skeleton '" + std::string(name) + "'";
    if (!res) {
        if (error) *error = where + ": " + res.description();
        return nullptr;
    }
    pugi::xml_node root = doc.child("skeleton");
    if (!root) {
        if (error) *error = where + ": no <skeleton> element";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->m_name = std::string(name);
    if (!readFloat(root, "width", 100, data->m_width, error, where)) return nullptr;
    if (!readFloat(root, "height", 100, data->m_height, error, where)) return nullptr;
    // A skeleton "cat" without a sprite attribute gets "spine/cat", which is also the stem of the
    // derived attachment and frame names below.
    data->m_sprite = root.attribute("sprite").as_string(("spine/" + std::string(name)).c_str());

    // The default skin exists even when the XML has none, and stays first: the code below reaches
    // it with front().
    data->m_skins.push_back(SkinData{"default", {}, {}});
    for (pugi::xml_node s : root.children("skin")) {
        std::string skinName = s.attribute("name").as_string();
        if (skinName.empty()) {
            if (error) *error = where + ": a skin without a name";
            return nullptr;
        }
        SkinData* skin = nullptr;
        if (skinName == "default") {
            // Several default elements merge into this one skin, while any other name may appear
            // only once.
            skin = &data->m_skins.front();
        } else {
            if (data->findSkin(skinName)) {
                if (error) *error = where + ": skin '" + skinName + "' twice";
                return nullptr;
            }
            data->m_skins.push_back(SkinData{skinName, {}, {}});
            // Valid only until the next push_back, which may move the skins, so each pass of the
            // loop takes it anew.
            skin = &data->m_skins.back();
        }
        // Without the attribute the skin keeps the sprite it has, which matters when a second
        // default element adds to the first.
        skin->sprite = s.attribute("sprite").as_string(skin->sprite.c_str());
        for (pugi::xml_node a : s.children("attachment")) {
            AttachmentData ad;
            ad.slot = a.attribute("slot").as_string();
            ad.name = a.attribute("name").as_string();
            if (ad.slot.empty() || ad.name.empty()) {
                if (error) *error = where + ": an attachment of skin '" + skinName + "' needs a slot and a name";
                return nullptr;
            }
            ad.path = a.attribute("path").as_string(ad.name.c_str());
            // With the skeleton sprite "spine/cat", an attachment "hat" that names no sprite gets
            // "spine/cat_hat".
            ad.sprite = a.attribute("sprite").as_string((data->m_sprite + "_" + ad.name).c_str());
            auto type = attachmentType(a.attribute("type").as_string());
            if (!type) {
                if (error) *error = where + ": attachment '" + ad.name + "' has an unknown type";
                return nullptr;
            }
            ad.type = *type;
            if (!readFloat(a, "alpha", 1, ad.alpha, error, where)) return nullptr;
            skin->attachments.push_back(std::move(ad));
        }
    }

    for (pugi::xml_node s : root.children("slot")) {
        SlotData slot{s.attribute("name").as_string(), s.attribute("attachment").as_string()};
        // Slots are looked up by name and the first match wins, so a second one of the same name
        // could not be reached.
        if (slot.name.empty() || data->slotIndex(slot.name) >= 0) {
            if (error) *error = where + ": a slot without a name or twice";
            return nullptr;
        }
        data->m_slots.push_back(std::move(slot));
    }
    // Slots that only attachments name come after, showing their first attachment.
    for (auto& skin : data->m_skins)
        for (auto& a : skin.attachments)
            if (data->slotIndex(a.slot) < 0) {
                // Only the default skin is searched for what to show. A slot used just by other
                // skins gets an empty name and starts hidden.
                const AttachmentData* first = nullptr;
                for (auto& d : data->m_skins.front().attachments)
                    if (d.slot == a.slot) {
                        first = &d;
                        break;
                    }
                data->m_slots.push_back(SlotData{a.slot, first ? first->name : std::string()});
            }

    for (pugi::xml_node a : root.children("animation")) {
        AnimationData anim;
        anim.name = a.attribute("name").as_string();
        if (anim.name.empty() || data->findAnimation(anim.name)) {
            if (error) *error = where + ": an animation without a name or twice: '" + anim.name + "'";
            return nullptr;
        }
        if (!readFloat(a, "duration", 1, anim.duration, error, where + " animation '" + anim.name + "'"))
            return nullptr;
        anim.loop = a.attribute("loop").as_bool(false);
        for (pugi::xml_node f : a.children("frame")) anim.frames.emplace_back(f.attribute("sprite").as_string());
        int frames = a.attribute("frames").as_int(0);
        std::string base = a.attribute("sprite").as_string();
        // Listed frame elements win over both attributes. Otherwise frames="3" with sprite "run"
        // gives run_0, run_1 and run_2, and without a sprite the stem is the skeleton's sprite
        // plus the animation name, as in "spine/cat_walk_0". A count of 1 or less uses the sprite
        // alone as the single frame, and with no sprite either the list stays empty.
        if (anim.frames.empty() && frames > 1) {
            if (base.empty()) base = data->m_sprite + "_" + anim.name;
            for (int i = 0; i < frames; ++i) anim.frames.push_back(base + "_" + std::to_string(i));
        } else if (anim.frames.empty() && !base.empty()) {
            anim.frames.push_back(base);
        }
        data->m_animations.push_back(std::move(anim));
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view name) {
    Cache& c = cache();
    // The root is part of the key, so the same name under another resource root is loaded
    // separately.
    std::string key = Resources::root() + "|" + std::string(name);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    std::string error;
    std::shared_ptr<const SkeletonData> data;
    if (name.empty()) {
        error = "a skeleton without a name";
    } else if (auto text = Resources::loadText("spine/" + std::string(name))) {
        data = parse(name, *text, &error);
    } else {
        error = "skeleton 'spine/" + std::string(name) + "' is missing under '" + Resources::root() + "'";
    }
    if (!data) {
        // insert reports true only for a new key, so a skeleton that keeps failing is logged once.
        // The failure itself is not cached: the next call tries to load again.
        if (c.reported.insert(key).second) Log::error(error);
        return nullptr;
    }
    c.loaded.emplace(key, data);
    return data;
}

// Skeletons still holding the data keep it through their shared pointers; only later loads read
// the text again. Forgetting the reported keys lets a failure be logged anew.
void SkeletonData::clearCache() {
    cache().loaded.clear();
    cache().reported.clear();
}

} // namespace engine
