#pragma once
// The cat list of the decoration screen: one tab per furniture piece of the
// room shown, pages of nine cats for the selected piece, and the seat
// choice. Owned by DecorationMainView, which opens and closes the list and
// says which room is shown; a seat choice moves the tutorial on (advanceTeach).
#include <functional>

#include "data/config/ConfigTypes.h"
#include "engine/object.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

class DecorationCatList {
public:
    static constexpr int PAGE_CAT_NUM = 9;

    // shown is the screen's room shown; read here, never written.
    DecorationCatList(engine::Component& screen, const zorv::room_type& shown, std::function<void()> advanceTeach)
        : m_screen(screen), m_shown(shown), m_advanceTeach(std::move(advanceTeach)) {}

    // Finds the list's nodes under the screen's root.
    void attach(engine::GameObject* viewRoot);

    void initCatListPanel(int furId);
    void updateCatListTopPanel(int furId);
    void updateCatListSelectPanel(int furId, int curPage);
    // A tap on the cell of cat catId at page position pos: seats it on furId or makes it stand up.
    void chooseCat(int furId, int catId, int pos);

    engine::Handle<engine::GameObject> m_catListPanel;
    engine::Handle<engine::GameObject> m_content;
    engine::Handle<engine::GameObject> m_selectPanel;
    int m_catListFurId = -1;
    int m_catListPage = 0;

private:
    engine::Component& m_screen;
    const zorv::room_type& m_shown;
    std::function<void()> m_advanceTeach;
};
