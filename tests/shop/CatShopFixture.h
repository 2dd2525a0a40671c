#pragma once
// The cat shop tests' set-up: the dialog fixture plus the shop's components,
// 35 named cats (cat i costs 100 x (i + 1) gold and gives 10 experience),
// their skeletons, the discount prop, a running game manager, and helpers
// that read the rows of the shop's list and fill the board.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/composition.h"
#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/application.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "framework/widgets/GuidView.h"
#include "framework/widgets/ScrollList.h"
#include "game/flow/GameManager.h"
#include "shop/ShopComponents.h"
#include "shop/CatShopView.h"
#include "shop/DailySignView.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace catshoptest {

using namespace zorv::Common;

class CatShopTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerShopComponents();
        app::installHudSeams(); // the reward popup and the message box
        BaseData::m_catDatas = {};
        GameData::m_catSpineData = {};
        for (int id = 0; id < 35; ++id) {
            CatData cat;
            cat.m_id = id;
            cat.m_addExp = 10;
            cat.m_cost = 100.0 * (id + 1);
            cat.m_name = "Cat " + std::to_string(id);
            cat.m_icon = "ui/cat/cat_" + std::to_string(id);
            BaseData::m_catDatas.insert(id, cat);
            GameData::m_catSpineData.insert(id, "cat_" + std::to_string(id));
        }
        engine::Application::setPlatform(engine::RuntimePlatform::Android); // videos go through the service
        zorv::Global::m_isUseDiscount = false;
        zorv::Global::buyCat = true; // the flying bonus is not under test unless a test says so
        PlayerData::m_freeCatTime = m_clock->now(); // no free cat offer until ten minutes pass
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        frame();
    }
    void TearDown() override {
        engine::Application::setPlatform(engine::RuntimePlatform::LinuxPlayer);
        zorv::Global::m_isUseDiscount = false;
        zorv::Global::buyCat = false;
        zorv::Global::m_curTech = step_none;
        DialogTest::TearDown();
    }

    catShopView* openShop(int highestCat, double gold) {
        PlayerDataBase::setCurOpenedCatId(highestCat);
        PlayerData::setGold(gold);
        return openDialog<catShopView>(zorv::ui_view_CatShopView);
    }
    DailySignView* openSign() { return openDialog<DailySignView>(zorv::ui_view_DailySign); }

    // The cell showing row i (rows are laid out from the top in order).
    static engine::GameObject* row(catShopView* view, int i) {
        zorv::UI::ScrollList* list = view->m_listView.get();
        return list ? list->getCellAtIdx(i) : nullptr;
    }
    static bool rowShows(catShopView* view, int i, std::string_view path) {
        engine::GameObject* r = row(view, i);
        engine::GameObject* o = r ? r->find(path) : nullptr;
        return o && o->activeInHierarchy();
    }
    static bool rowTappable(catShopView* view, int i, std::string_view path) {
        engine::GameObject* r = row(view, i);
        engine::GameObject* o = r ? r->find(path) : nullptr;
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable() && o->activeInHierarchy();
    }
    static void tapRow(catShopView* view, int i, std::string_view path) {
        engine::GameObject* r = row(view, i);
        engine::GameObject* o = r ? r->find(path) : nullptr;
        ASSERT_NE(o, nullptr) << "row " << i << " " << path;
        if (rowTappable(view, i, path)) o->getComponent<engine::Button>()->onClick().invoke();
    }
    static std::string rowText(catShopView* view, int i, std::string_view path) {
        engine::GameObject* r = row(view, i);
        engine::GameObject* o = r ? r->find(path) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Nodes under the shop's "root".
    static engine::GameObject* at(catShopView* view, std::string_view path) { return node(view, "root")->find(path); }
    static std::string textOfChild(engine::GameObject* o) {
        engine::GameObject* c = o && o->childCount() ? o->child(0) : nullptr;
        auto* t = c ? c->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string msg(const std::string& key) {
        const zorv::Common::ConfigText* t = BaseData::m_msg.find(key);
        return t ? t->str() : "<no " + key + ">";
    }
    static std::string spriteAt(engine::GameObject* o) {
        auto* img = o ? o->getComponent<engine::Image>() : nullptr;
        return img ? img->spritePath() : "<none>";
    }

    // Cats on the board, by id.
    static int catsOnBoard(int catId) {
        int n = 0;
        for (int i = 0; i < PlayerDataBase::getCatRackCount(); ++i)
            if (slot(i).m_catId == catId && !slot(i).m_isGift) ++n;
        return n;
    }
    static int giftsOnBoard() {
        int n = 0;
        for (int i = 0; i < PlayerDataBase::getCatRackCount(); ++i)
            if (slot(i).m_isGift) ++n;
        return n;
    }
    // Fills unlocked empty slots with opened cats of id 30 until `empty` are left.
    static void leaveEmpty(int empty) {
        for (int i = 0; i < PlayerDataBase::getCatRackCount() && PlayerDataBase::getEmptyCatRackNum() > empty; ++i)
            if (slot(i).isEmpty() && slot(i).m_unLocakLevel <= PlayerData::Level()) placeCat(i, 30);
    }
    static bool openNow(int viewId) {
        for (zorv::UI::BaseUI* v : zorv::UI::UIManager::instance->views())
            if (v->m_uiType == viewId) return true;
        return false;
    }

    GameManager* gm = nullptr;
};

} // namespace catshoptest
