#pragma once
// The values of a save that has just been read, checked against the
// configuration tables and the bounds no game can leave. A value that can be
// dropped without losing anything (a piece, skin, accessory or booster no
// table knows) is dropped with a log line; anything else that is out of
// bounds makes the file damaged. A table that is not loaded is not consulted.
#include <string>
#include <vector>

class SaveCheck {
public:
    SaveCheck() = delete;

    struct Result {
        bool ok = true;
        std::string problem;              // the first value that cannot be, on failure
        std::vector<std::string> dropped; // what was dropped, one line each
    };

    // Checks (and mends) the current player state.
    static Result run();
};
