/*
 * Finds the profile dialog's nodes once in onStart, keeps them as handles, and then fills the page
 * from PlayerData. The button handlers write a choice into PlayerData first and then redraw from
 * it, so PlayerData is the only place where the name, medal and head icon are held. The medal and
 * head icon lists are thrown away and rebuilt on each refresh. The handles must be set before the
 * buttons are bound and before flushView runs, because both work through them.
 */
#include "framework/ui/NodeHelpers.h"
#include "story/AccountView.h"

#include <functional>
#include <string_view>

#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/config/MedalIcon.h"
#include "data/player/PlayerData.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/platform/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/ui_view.h"
#include "framework/widgets/TextFit.h"

using zorv::AudioManager;
using zorv::Common::GameData;
using zorv::Common::MedalIcon;

namespace {

using Node = engine::GameObject;

using zorv::UI::firstChild;
using zorv::UI::setSprite;

// A null parent gives an empty handle without a log line, while a path missing under a real parent
// is logged. Callers test the handle before use, so a missing node disables just its own part of
// the dialog.
engine::Handle<Node> nodeAt(Node* from, std::string_view path) {
    Node* o = from ? from->find(path) : nullptr;
    if (from && !o) engine::Log::error("AccountView: no node \"" + std::string(path) + "\"");
    return engine::Handle<Node>(o);
}

// The text shown by a label box: its first child's first child.
engine::Handle<engine::Text> labelText(Node* page, std::string_view name) {
    Node* box = page ? page->find(name) : nullptr;
    Node* t = firstChild(firstChild(box));
    return engine::Handle<engine::Text>(t ? t->getComponent<engine::Text>() : nullptr);
}

using zorv::UI::setText;


// Removes from the end until childCount is 0, which relies on destroy lowering the count at once.
void clearChildren(Node* content) {
    while (content && content->childCount()) Node::destroy(content->child(content->childCount() - 1));
}

// find_first_not_of also returns npos for an empty string, so "" and " \t" are blank while " a" is
// not.
bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

void AccountView::onStart() {
    BaseUI::onStart();
    // The dialog's content sits two levels down. Without it there is nothing to bind, so every
    // handle stays empty.
    Node* bg = firstChild(firstChild(&gameObject()));
    if (!bg) {
        engine::Log::error("AccountView: the dialog has no node under its first child");
        return;
    }
    m_accountRoot = nodeAt(bg, "account/root");
    m_MedalRoot = nodeAt(bg, "achHeadIcon");
    m_medalPawn = nodeAt(bg, "achHeadIcon/root/list/Viewport/Content");
    m_changeHeadIconRoot = nodeAt(bg, "changeHeadicon");
    m_headIconPawn = nodeAt(bg, "changeHeadicon/root/headList/Viewport/Content");
    m_changeNameRoot = nodeAt(bg, "changeName");
    // These lookups start from m_accountRoot, so they must come after it is set.
    m_nickNameTxt = labelText(m_accountRoot.get(), "nickName");
    m_idTxt = labelText(m_accountRoot.get(), "id");
    m_catComunTxt = labelText(m_accountRoot.get(), "purrloft");
    bindProfileButtons();
    bindPanelButtons();
    flushView();
}

void AccountView::bindProfileButtons() {
    Node* page = m_accountRoot.get();
    if (!page) return;
    // The sound plays first because DestoryView ends this view, and nothing after it may touch the
    // view.
    registButtonEvent(page, "closeBtn", [this] {
        AudioManager::playAudio("click_normal");
        zorv::UI::UIManager::DestoryView(this);
    });
    registButtonEvent(page, "changeNcikBtn", [this] { showChangeName(true); });
    registButtonEvent(page, "changeHeadBtn", [this] { showChangeHeadIcon(true); });
    registButtonEvent(page, "huizhangBtn", [this] { showMedal(true); });
    registButtonEvent(page, "settingBtn", [] {
        AudioManager::playAudio("click_normal");
        zorv::UI::UIManager::LoadDialg(zorv::ui_view_setting, nullptr);
    });
}

void AccountView::bindPanelButtons() {
    // The three panels use the same button name "closeBtn", so each search starts at that panel's
    // own root.
    if (Node* root = m_MedalRoot ? m_MedalRoot->find("root") : nullptr)
        registButtonEvent(root, "closeBtn", [this] { showMedal(false); });
    if (Node* root = m_changeHeadIconRoot ? m_changeHeadIconRoot->find("root") : nullptr)
        registButtonEvent(root, "closeBtn", [this] { showChangeHeadIcon(false); });
    if (Node* root = m_changeNameRoot ? m_changeNameRoot->find("root") : nullptr) {
        registButtonEvent(root, "closeBtn", [this] { showChangeName(false); });
        // Two handlers, in this order.
        registButtonEvent(root, "sure", [this] { keySureName(); });
        registButtonEvent(root, "sure", [this] { showChangeHeadIcon(false); });
    }
}

void AccountView::flushView() {
    if (auto* t = m_nickNameTxt.get()) {
        // The player's own words: shown as typed, never read as markup, and on one line.
        t->setSupportRichText(false);
        t->setText(PlayerData::nickName());
        // Fitting works on the text the component holds now, so it has to follow setText.
        zorv::UI::fitTextToWidth(*t);
    }
    if (auto* t = m_idTxt.get()) t->setText(PlayerData::accountId());
    if (auto* t = m_catComunTxt.get()) t->setText(PlayerData::catCommunity());
    Node* page = m_accountRoot.get();
    if (!page) return;
    // An id with no row in the medal table leaves the button's picture and caption as they were.
    if (const MedalIcon* medal = GameData::m_medalDatas.find(PlayerData::medalIconId())) {
        Node* medalBtn = Find(page, "huizhangBtn", true);
        setSprite(medalBtn, medal->m_icon);
        if (auto* t = firstChild(medalBtn) ? firstChild(medalBtn)->getComponent<engine::Text>() : nullptr)
            t->setText(medal->m_name);
    }
    // Head icon 3, for example, loads "ui/common/headIcon/head_3".
    setSprite(Find(page, "headIcon", true), headIconPath(PlayerData::HeadIconId()));
}

void AccountView::flushMedalItem(Node& item, const MedalIcon& medal, bool unlocked, bool chosen) {
    setSprite(item.find("icon"), medal.m_icon);
    setText(&item, "name", medal.m_name);
    setText(&item, "des", medal.m_des);
    // The flags are combined so that a medal which is chosen but locked shows neither mark.
    zorv::UI::show(&item, "equip", unlocked && !chosen);
    zorv::UI::show(&item, "hasEquip", unlocked && chosen);
}

void AccountView::flushMedalList() {
    Node* content = m_medalPawn.get();
    if (!content) return;
    clearChildren(content);
    // Ids are tried from 0 to count() - 1 and gaps are skipped, so a medal must have an id in that
    // range to be listed.
    for (int id = 0; id < GameData::m_medalDatas.count(); ++id) {
        const MedalIcon* medal = GameData::m_medalDatas.find(id);
        if (!medal) continue;
        Node* item = engine::Resources::instantiate(kMedalItem, content);
        if (!item) return;
        flushMedalItem(*item, *medal, PlayerData::isUnlockMedal(id), id == PlayerData::medalIconId());
        zorv::UI::onClick(item->find("equip"), [this, id] {
            AudioManager::playAudio("click_normal");
            // The new id is stored before the redraw, since flushMedalList compares each row with
            // medalIconId() to pick the one marked as equipped.
            PlayerData::setMedalIconId(id);
            flushMedalList();
            flushView();
        });
    }
}

void AccountView::flushHeadIconList() {
    Node* content = m_headIconPawn.get();
    if (!content) return;
    clearChildren(content);
    // Head icons have no table and no unlock check: with m_headIconNum at 3 the list offers ids 0,
    // 1 and 2.
    for (int i = 0; i < zorv::Global::m_headIconNum; ++i) {
        Node* item = engine::Resources::instantiate(kHeadIconItem, content);
        if (!item) return;
        setSprite(item->find("icon"), headIconPath(i));
        zorv::UI::show(item, "select", i == PlayerData::HeadIconId());
        zorv::UI::onClick(item, [this, i] {
            AudioManager::playAudio("click_normal");
            PlayerData::setHeadIconId(i);
            flushHeadIconList();
            flushView();
        });
    }
}

void AccountView::showChangeName(bool show) {
    AudioManager::playAudio("click_normal");
    if (Node* panel = m_changeNameRoot.get()) panel->setActive(show);
}

void AccountView::showChangeHeadIcon(bool show) {
    AudioManager::playAudio("click_normal");
    if (Node* panel = m_changeHeadIconRoot.get()) panel->setActive(show);
    // Rebuilt on opening and on closing, so the selection mark matches the player's current icon
    // whenever the panel appears.
    flushHeadIconList();
}

void AccountView::showMedal(bool show) {
    AudioManager::playAudio("click_normal");
    if (Node* panel = m_MedalRoot.get()) panel->setActive(show);
    flushMedalList();
}

void AccountView::keySureName() {
    AudioManager::playAudio("click_normal");
    Node* panel = m_changeNameRoot.get();
    Node* input = panel ? Find(firstChild(panel), "nameTxt", true) : nullptr;
    auto* field = input ? input->getComponent<engine::InputField>() : nullptr;
    // The name is stored exactly as typed, with any spaces around it. A blank one is dropped
    // without a message, and the panel closes either way.
    if (field && !isBlank(field->text())) PlayerData::setNickName(field->text());
    flushView();
    if (panel) panel->setActive(false);
}
