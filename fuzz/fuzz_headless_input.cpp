// The headless run's command line and input script on any text. An input is
// the command line, one argument a line, up to the first empty line, then the
// script. Either is refused with a sentence for the user, or what it gives
// stays in the run's bounds: no negative frame counts, finite positions,
// commands numbered by their lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t blank = input.find("\n\n");
    std::string_view line = input.substr(0, blank);
    const std::string_view script = blank == std::string_view::npos ? std::string_view{} : input.substr(blank + 2);

    std::vector<std::string> args;
    while (!line.empty()) {
        const std::size_t nl = line.find('\n');
        args.emplace_back(line.substr(0, nl));
        line = nl == std::string_view::npos ? std::string_view{} : line.substr(nl + 1);
    }
    std::string error;
    if (auto o = app::parseOptions(args, error)) {
        fuzzsupport::check(error.empty(), "accepted options with an error");
        fuzzsupport::check(o->frames >= 0, "a negative frame count was accepted");
        fuzzsupport::check(std::isfinite(o->frameTime) && o->frameTime > 0, "the frame time is not a positive number");
    } else {
        fuzzsupport::check(!error.empty(), "refused options without saying why");
    }

    error.clear();
    const auto parsed = app::parseInputScript(script, error);
    if (!parsed) {
        fuzzsupport::check(error.rfind("line ", 0) == 0, "a refused script does not name its line");
        return 0;
    }
    int lastLine = 0;
    for (const app::ScriptCommand& c : parsed->commands) {
        fuzzsupport::check(c.line > lastLine, "commands are not in line order");
        lastLine = c.line;
        fuzzsupport::check(c.frames >= 0, "a command runs a negative number of frames");
        for (float v : {c.from.x, c.from.y, c.to.x, c.to.y})
            fuzzsupport::check(std::isfinite(v), "a position is not a finite number");
        if (c.op == app::ScriptOp::Shot) fuzzsupport::check(!c.text.empty(), "a screenshot without a file");
        if (c.op == app::ScriptOp::TapNode || c.op == app::ScriptOp::DragNode)
            fuzzsupport::check(!c.node.empty(), "a node command without a path");
    }
    return 0;
}
