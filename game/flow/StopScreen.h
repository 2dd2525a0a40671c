#pragma once
// The screen a start-up stops at when the game cannot go on (its own files
// are damaged, another game holds the data folder): a title, a text, one line
// naming the file or folder and a Quit button, over everything in the current
// scene. Nothing of it comes from a file but the fonts, since the files may
// be what is wrong.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace StopScreen {

struct Texts {
    std::string title;
    std::string body;
    std::string detail;
    std::string quit;
};

// The title screen does not open and the date's reply is dropped: no game
// starts behind this screen. rootName names the screen's root object.
engine::GameObject* show(std::string_view rootName, const Texts& texts);

} // namespace StopScreen
