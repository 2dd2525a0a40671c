/*
 * Builds a full-screen message from a layout held in the code and gives it a button that ends the
 * application. show first cancels what could still start the game, then puts the root name into
 * the layout, instantiates it and fills in the texts. The fixed object paths used for the texts
 * and the button must match the names in kLayout.
 */
#include "game/flow/StopScreen.h"

#include <pugixml.hpp>

#include "engine/application.h"
#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/selectable.h"
#include "framework/ui/NodeHelpers.h"
#include "framework/ui/UIManager.h"
#include "game/flow/DateRequest.h"

namespace {

// Plain colours only: a sprite would be one more file that may be missing.
constexpr const char* kLayout = R"(
<object name="@ROOT@">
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
          <Outline color="#5a3214"/>
        </object>
      </object>
    </object>
  </object>
</object>
)";

using zorv::UI::setText;

} // namespace

namespace StopScreen {

// Returns null if the layout cannot be instantiated. The title screen and the date reply are
// cancelled before that, so the game stays stopped even then.
engine::GameObject* show(std::string_view rootName, const Texts& t) {
    // The title screen (pending since the start-up began) never opens: its tap would start a game without data.
    zorv::UI::UIManager::next_PrefabView = -1;
    // Nor does the date's reply: the daily reset would work on a player that was never loaded.
    DateRequest::reset();

    std::string text = kLayout;
    // The length 6 is that of "@ROOT@"; the marker must stay in kLayout, since replace throws when
    // find does not succeed. rootName lands inside an XML attribute unescaped, so it must not
    // contain quotes, "<" or "&".
    text.replace(text.find("@ROOT@"), 6, rootName);
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    engine::GameObject* root = engine::TemplateInstancer::instantiate(doc, std::string(rootName), text, nullptr, false);
    if (!root) return nullptr;
    // The texts are set on the built objects instead of being spliced into the XML, so a file path
    // or message with special characters cannot break the parsing.
    setText(root, "shade/bg/title", t.title);
    setText(root, "shade/bg/body", t.body);
    setText(root, "shade/bg/file", t.detail);
    setText(root, "shade/bg/btn_quit/label", t.quit);
    // The listener captures nothing and so depends on neither the screen nor its texts.
    if (engine::GameObject* quit = root->find("shade/bg/btn_quit"))
        if (auto* button = quit->getComponent<engine::Button>())
            button->onClick().addListener([] { engine::Application::quit(); });
    return root;
}

} // namespace StopScreen
