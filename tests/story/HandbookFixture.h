#pragma once
// The handbook tests' set-up: the dialog fixture plus the handbook and the
// picture viewer registered, the shipped cat and accessory tables (cats named
// "Cat number <id>", every cat with its skeleton), a picture table of a
// chosen size, a social stand-in already signed in, a fake screen capture and
// a stand-in for the camera object that turns the host's "shareSuccess" into
// the bus message, as the game's camera does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/config/GameData.h"
#include "data/config/GameLoader.h"
#include "data/config/Global.h"
#include "data/config/TravelCollectData.h"
#include "data/player/PlayerData.h"
#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/BroadcastCenter.h"
#include "framework/platform/FaceBookUtils.h"
#include "framework/platform/MobileMethd.h"
#include "framework/platform/ScreenCapture.h"
#include "framework/platform/SimulatedHost.h"
#include "framework/platform/SimulatedSocialNetwork.h"
#include "framework/ui/uiParam.h"
#include "framework/ui/ui_view.h"
#include "story/ArchiveView.h"
#include "dialogs/SharedDialogComponents.h"
#include "story/StoryComponents.h"
#include "story/WatchPicView.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace handbooktest {

using zorv::Common::GameData;

// Forwards the host's share message to the bus, as the camera object does.
class ShareRelay : public engine::Component {
public:
    ShareRelay() {
        registerMethod("shareSuccess", [](const std::any&) {
            zorv::BroadcastCenter::BoradCast(GameData::BROADCAST_SHARE_SUCCESS);
        });
    }
};

class HandbookTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerSharedDialogComponents();
        registerStoryComponents();
        BaseData::m_catDatas = {};
        ASSERT_TRUE(zorv::Common::GameLoader::ParserCat(BaseData::m_catDatas));
        for (int id = 0; id < BaseData::m_catDatas.count(); ++id) {
            BaseData::m_catDatas.find(id)->m_name = "Cat number " + std::to_string(id);
            if (!GameData::m_catSpineData.contains(id)) GameData::m_catSpineData.insert(id, "cat_" + std::to_string(id));
        }
        GameData::m_ornamentData = {};
        ASSERT_TRUE(zorv::Common::GameLoader::ParserOrnament(GameData::m_ornamentData));
        pictures(12);
        PlayerData::m_ornamentData.clear();
        PlayerData::m_playerTravelCollectList.clear();
        // The figures read the player's accessories through these, as after a load.
        m_hooks = zorv::Global::playerHooks;
        zorv::Global::playerHooks.isHasOrnamentData = [](int id) { return PlayerData::isHasOrnamentData(id); };
        zorv::Global::playerHooks.isOpenOrnamentLevel = [](int id) { return PlayerData::isOpenOrnamentLevel(id); };
        PlayerData::m_shareRewardCompound = false;
        PlayerData::m_shareRewardTravel = false;
        PlayerData::setDiamond(0);
        social = std::make_shared<zorv::SimulatedSocialNetwork>();
        social->m_startSignedIn = true;
        zorv::FaceBookUtils::setService(social);
        zorv::FaceBookUtils::resetInstance();
        zorv::ScreenCapture::setCapturer([] { return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}; });
        m_receiver = zorv::Common::MobileMethd::messageReceiver();
        zorv::Common::MobileMethd::setMessageReceiver("HandbookShareRelay");
        engine::GameObject::create("HandbookShareRelay")->addComponent<ShareRelay>();
    }
    void TearDown() override {
        zorv::Common::MobileMethd::setMessageReceiver(m_receiver);
        zorv::Global::playerHooks = m_hooks;
        zorv::FaceBookUtils::resetInstance();
        zorv::FaceBookUtils::setService(nullptr);
        zorv::ScreenCapture::setCapturer(nullptr);
        GameData::m_ornamentData = {};
        GameData::m_travelCollectDatas = {};
        PlayerData::m_ornamentData.clear();
        PlayerData::m_playerTravelCollectList.clear();
        DialogTest::TearDown();
    }

    // A picture table of n rows, ids 0 to n-1.
    static void pictures(int n) {
        GameData::m_travelCollectDatas = {};
        for (int id = 0; id < n; ++id) {
            zorv::Common::TravelCollectData row;
            row.m_id = id;
            row.m_imgName = "ui/common/travelView/pic_" + std::to_string(id % 12);
            GameData::m_travelCollectDatas.insert(id, row);
        }
    }
    static void reach(int highestCat) { PlayerDataBase::setCurOpenedCatId(highestCat); }

    ArchiveView* openHandbook(bool fromDecoration = false) {
        auto param = std::make_shared<zorv::UI::uiParam>();
        param->PutBoolValue("isFromDecoration", fromDecoration);
        ArchiveView* view = openDialog<ArchiveView>(zorv::ui_view_ArchiveView, param);
        frame();
        return view;
    }
    // Runs the share as a player would: the button, the upload, then the
    // host's confirmation when the upload went through.
    void shareVia(zorv::UI::BaseUI* view, std::string_view button) {
        zorv::FaceBookUtils::FaceBookInstance();
        social->answerAll();
        tap(view, button);
        frame();
        social->answerAll();
        if (!social->posts().empty() && social->m_uploadOutcome == zorv::SimulatedSocialNetwork::Outcome::Success) {
            zorv::Common::MobileMethd::simulatedHost()->sendShareSuccess();
            zorv::Common::MobileMethd::simulatedHost()->deliverAll();
        }
    }

    static std::string spriteOf(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* o = node(view, path);
        auto* image = o ? o->getComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->path : "<none>";
    }
    static engine::Vec2 sizeOf(zorv::UI::BaseUI* view, std::string_view path) {
        engine::GameObject* o = node(view, path);
        auto* rect = o ? o->getComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->sizeDelta() : engine::Vec2{-1, -1};
    }

    std::shared_ptr<zorv::SimulatedSocialNetwork> social;

private:
    std::string m_receiver;
    zorv::Global::PlayerHooks m_hooks;
};

} // namespace handbooktest
