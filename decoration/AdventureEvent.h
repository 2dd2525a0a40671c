#pragma once
// The travel-event dialog (view 2022): the pages of one event group, typed
// in one after another over the place's picture, the travelling cat walking
// in on the pages that show it. A tap on "clickPanel" turns the page once the
// text is typed; the last page or "btn_close" ends it and runs the skip
// callback (the reward box that follows).
//
// Life cycle: opened by showEvent with its screen parameters; initView reads
// them, onStart shows page 0; closed by handleExit, which clears the event id.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/task.h"
#include "framework/ui/BaseUI.h"
#include "framework/widgets/SkipEvent.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class AdventureEvent : public zorv::UI::BaseUI {
public:
    static AdventureEvent* showEvent(int idx, int placeId, const std::string& catName,
                                     std::function<void()> callback);
    static int EventId() { return m_eventId; }

    void onCreate() override;
    void onStart() override;
    void initView(std::shared_ptr<zorv::UI::uiParam> param) override;
    void refreshData();
    void nextTalk();
    void keyExit();
    void handleExit();
    engine::Task starAnima();

    inline static int m_eventId = -1;
    int m_placeId = -1;
    std::unique_ptr<zorv::UI::SkipEvent> m_skipCallback;
    int m_curIdx = 0;
    int m_eventNum = 0;
    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::Text> m_title;
    engine::Handle<engine::Image> m_placeBg;
    engine::Handle<engine::GameObject> m_bg;
    std::string m_catName;

    // The travelling cat's picture: this path and the cat's id.
    static constexpr const char* kNamedCatPicture = "ui/common/travelView/event_cat_";

private:
    void showPage();
    void showNamedCat(engine::GameObject* picture) const;
    bool m_exited = false;
};
