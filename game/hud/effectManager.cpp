/*
 * Starts a reward burst: configure links the two icon groups from the template, and onStart picks
 * one by m_type, hides the other and sets its icons going. m_type and m_tar must therefore be set
 * before onStart runs.
 */
#include "game/hud/effectManager.h"

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/image.h"
#include "game/hud/effectItem.h"

void effectManager::configure(const engine::TemplateNode& node) {
    // The link callbacks capture a handle, so one that runs after this component is gone does
    // nothing.
    engine::Handle<effectManager> self(this);
    node.link("moneyEft", [self](engine::GameObject* o) {
        if (self) self->m_moneyEft = engine::Handle<engine::GameObject>(o);
    });
    node.link("diamonEft", [self](engine::GameObject* o) {
        if (self) self->m_diamonEft = engine::Handle<engine::GameObject>(o);
    });
}

void effectManager::onStart() {
    engine::GameObject* coins = m_moneyEft.get();
    engine::GameObject* gems = m_diamonEft.get();
    engine::GameObject* icons = nullptr;
    switch (m_type) {
    case effect_money:
        if (gems) gems->setActive(false);
        icons = coins;
        break;
    case effect_diamonds:
    case effect_love:
        if (coins) coins->setActive(false);
        icons = gems;
        break;
    default: return;
    }
    if (!icons) return;
    for (std::size_t i = 0; i < icons->childCount(); ++i) {
        engine::GameObject* icon = icons->child(i);
        if (m_type == effect_love)
            if (auto* image = icon->getComponent<engine::Image>()) {
                // Love has no group of its own: it borrows the diamond icons and swaps their
                // picture.
                image->setSpritePath("ui/common/life");
                image->setNativeSize();
            }
        if (auto* item = icon->getComponent<effectItem>()) {
            item->StartEffect();
            // Setting the target after StartEffect is fine, as the item reads it in fly().
            item->m_endPos = m_tar;
        }
    }
}
