#include "framework/ui/NodeHelpers.h"
#include "game/flow/DamagedFilesScreen.h"

#include <pugixml.hpp>

#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/ui/UIManager.h"
#include "game/flow/DateRequest.h"

namespace {

// Plain colours only: a sprite would be one more file that may be missing.
constexpr const char* kLayout = R"(
<object name="DamagedFilesScreen">
  <Canvas renderMode="overlay" sortingOrder="32000"/>
  <CanvasScaler mode="scaleWithScreenSize" referenceResolution="720,1280" match="0.5"/>
  <object name="shade">
    <RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/>
    <Image color="#2b1d14"/>
    <object name="bg">
      <RectTransform size="600,660"/>
      <Image color="#fbefdc"/>
      <object name="title">
        <RectTransform pos="0,250" size="540,90"/>
        <Text text="" fontSize="36" fontStyle="bold" alignment="middleCenter" color="#8a2b12" raycastTarget="false"/>
      </object>
      <object name="body">
        <RectTransform pos="0,20" size="520,320"/>
        <Text text="" fontSize="27" alignment="upperLeft" color="#4a2f1a" raycastTarget="false"/>
      </object>
      <object name="file">
        <RectTransform pos="0,-165" size="520,50"/>
        <Text text="" fontSize="20" alignment="middleCenter" color="#8c7a68" raycastTarget="false"/>
      </object>
      <object name="btn_quit">
        <RectTransform pos="0,-250" size="240,80"/>
        <Image color="#c0532d"/>
        <Button/>
        <object name="label">
          <RectTransform anchorMin="0,0" anchorMax="1,1" size="0,0"/>
          <Text text="" fontSize="30" fontStyle="bold" alignment="middleCenter" color="#ffffff" raycastTarget="false"/>
        </object>
      </object>
    </object>
  </object>
</object>
)";

using zorv::UI::setText;

} // namespace

DamagedFilesScreen::Texts DamagedFilesScreen::texts(res_Location language) {
    if (language == res_Location_ch || language == res_Location_cht)
        return {"游戏文件已损坏",
                "游戏自带的部分文件无法读取，所以游戏无法启动。\n\n你的游戏进度没有被改动。\n\n"
                "请从获得游戏的地方重新安装游戏，然后再打开。",
                "损坏的文件：", "退出"};
    return {"The game's files are damaged",
            "Some of the game's own files cannot be read, so the game cannot start.\n\n"
            "Your progress has not been changed.\n\n"
            "Please reinstall the game from where you got it, then start it again.",
            "Damaged file: ", "Quit"};
}

std::string DamagedFilesScreen::damagedFile(std::string_view loadError) {
    const std::size_t end = loadError.find_first_of(",:");
    return std::string(loadError.substr(0, end));
}

engine::GameObject* DamagedFilesScreen::show(std::string_view loadError) {
    s_shown = true;
    // The title screen (pending since the start-up began) never opens: its tap would start a game without data.
    zorv::UI::UIManager::next_PrefabView = -1;
    // Nor does the date's reply: the daily reset would work on a player that was never loaded.
    DateRequest::reset();
    engine::Log::error("the game's files are damaged: start-up stopped at the damaged-files screen");

    pugi::xml_document doc;
    const std::string text = kLayout;
    doc.load_string(text.c_str());
    engine::GameObject* root =
        engine::TemplateInstancer::instantiate(doc, "DamagedFilesScreen", text, nullptr, false);
    if (!root) return nullptr;
    const Texts t = texts(GameBaseConfig::m_curLanguage);
    setText(root, "shade/bg/title", t.title);
    setText(root, "shade/bg/body", t.body);
    setText(root, "shade/bg/file", t.fileLabel + damagedFile(loadError));
    setText(root, "shade/bg/btn_quit/label", t.quit);
    if (engine::GameObject* quit = root->find("shade/bg/btn_quit"))
        if (auto* button = quit->getComponent<engine::Button>())
            button->onClick().addListener([] { engine::Application::quit(); });
    return root;
}
