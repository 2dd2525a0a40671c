/*
 * Turns queued SDL events into calls on the window's finger and lifecycle objects. A drain runs
 * until the queue is empty, and mouse positions pass through the letterbox before the finger gets
 * them. On a close, a quit or a loss of focus the finger is cancelled first, and only then is the
 * lifecycle told.
 */
#include "engine/sdl/event_pump.h"

#include <SDL.h>

#include "engine/sdl/window.h"

namespace engine {
namespace {

// SDL numbers buttons 1 left, 2 middle, 3 right; the game's are 0, 2 and 1.
int gameButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Further buttons follow on after the first three: SDL's 4 becomes 3, clear of 0 to 2.
    default: return static_cast<int>(sdlButton) - 1;
    }
}

} // namespace

void EventPump::waitAndPump(int timeoutMs) {
    // Given a null pointer, SDL leaves the event it waited for in the queue, so pump() still finds
    // it.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
    pump();
}

void EventPump::pump() {
    Letterbox box = m_window.inputLetterbox();
    Uint32 ownId = m_window.windowId();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            m_finger.cancel();
            m_lifecycle.closeRequested();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != ownId) break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                m_finger.cancel();
                m_lifecycle.closeRequested();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_finger.cancel();
                m_lifecycle.focusLost();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: m_lifecycle.focusGained(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Fetched again so that mouse events later in this same drain are mapped with the
                // new size.
                box = m_window.inputLetterbox();
                if (m_onResize) m_onResize(e.window.data1, e.window.data2);
                break;
            default: break;
            }
            break;
        // A touch screen's taps arrive as mouse events too (SDL's default), as the same finger.
        case SDL_MOUSEBUTTONDOWN:
            m_finger.press(gameButton(e.button.button),
                           box.toDesign({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            m_finger.release(gameButton(e.button.button),
                             box.toDesign({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            m_finger.move(box.toDesign({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        default:
            break;
        }
    }
}

} // namespace engine
