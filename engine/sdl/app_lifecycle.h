#pragma once
// What the window's life means to the game, as the phone's would: losing
// focus pauses the application and regaining it resumes (only a pause this
// made); closing pauses it (the game saves then) and asks it to quit. One
// per window, owned by its event pump; no SDL here, so tests drive it.
namespace engine {

class AppLifecycle {
public:
    void focusLost();
    void focusGained();
    // Once per window: the window's close and SDL's quit arrive as a pair.
    void closeRequested();

    bool focused() const { return m_focused; }
    bool closing() const { return m_closing; }

private:
    bool m_focused = true;
    bool m_pausedByFocus = false;
    bool m_closing = false;
};

} // namespace engine
