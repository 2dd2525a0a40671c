#pragma once
// The list of pictures to draw: entries of the art list file (name, kind,
// parameters), names the game data asks for, and sprite names found in object
// templates. Built once per run; the painters read the parameters.
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

struct Art {
    std::string name; // resource path without ".png": "ui/cat/cat_5", "spine/cat_5"
    std::string kind; // painter name: "cat", "button", ...
    std::map<std::string, std::string> params;
    std::string origin; // where the entry came from, for messages

    std::string str(const std::string& key, const std::string& def = {}) const;
    float num(const std::string& key, float def = 0) const;
    int integer(const std::string& key, int def = 0) const;
    RGBA colour(const std::string& key, RGBA def) const;
    bool has(const std::string& key) const { return params.count(key) != 0; }
};

class Catalog {
public:
    // Reads an art list file; false with errors appended when a line is malformed.
    bool readList(const std::string& file, std::vector<std::string>& errors);
    // Adds a name from outside (game data, templates) unless it is already known;
    // its kind is guessed from the path and the guess is noted in guesses.
    void addGuessed(const std::string& name, const std::string& origin, std::vector<std::string>& guesses);

    bool knows(const std::string& name) const { return m_index.count(name) != 0; }
    const std::vector<Art>& arts() const { return m_arts; }

private:
    bool add(Art art, std::vector<std::string>& errors);

    std::vector<Art> m_arts;
    std::map<std::string, std::size_t> m_index;
};

// The kind and parameters a path suggests ("ui/common/btn_ok" -> button).
Art guessArt(const std::string& name);

// Names that a game-data list file holds, one per line; "#" starts a comment.
// Skeleton names (no folder) become "spine/<name>".
std::vector<std::string> readNameList(const std::string& file);
// Sprite names that object templates under dir use (attributes named "sprite"
// or ending in "Sprite").
std::vector<std::string> scanTemplates(const std::string& dir);
// Sprite names that skeleton files ("spine/<name>.xml" under dir) draw with:
// the body, skins, attachments and animation frames, with the same defaults
// the engine's skeleton loader uses.
std::vector<std::string> scanSkeletons(const std::string& dir);

} // namespace artgen
