/*
 * Makes hook order testable: every Recorder appends a verb and its tag to one program-wide list in
 * call order, which tests compare and must clear before the part they check.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/template.h"

namespace test {

inline std::vector<std::string>& journal() {
    // A static in an inline function is one object for all source files that include this header.
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label;
    int updates = 0;

    void configure(const engine::TemplateNode& node) override { label = node.str("label", "?"); }
    void onCreate() override { journal().push_back("create " + tag()); }
    void onStart() override { journal().push_back("start " + tag()); }
    void onUpdate(float) override {
        ++updates;
        journal().push_back("update " + tag());
    }
    void onAppPause(bool paused) override { journal().push_back(std::string(paused ? "pause " : "resume ") + tag()); }
    void onDestroyed() override { journal().push_back("destroyed " + tag()); }

private:
    // Recorders added by code have no label until one is set and fall back to the object name;
    // those from a template without one show "?".
    std::string tag() const { return label.empty() ? gameObject().name() : label; }
};

} // namespace test
