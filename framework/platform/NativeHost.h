#pragma once
// The native host application around the game: it owns store purchases,
// analytics, native toasts, the rating page, a web view and a busy indicator.
// The game calls static methods of the host's current activity by name
// (MobileMethd); the host answers later with named messages that
// MobileMethd::receiveHostMessage delivers to a scene object on the frame thread.
#include <string>
#include <variant>
#include <vector>

namespace zorv {

// One argument of a host call: text, 32-bit integer or 32-bit float.
using HostArg = std::variant<std::string, int, float>;

struct HostCall {
    std::string method;
    std::vector<HostArg> args;
};

class NativeHost {
public:
    virtual ~NativeHost() = default;
    // Calls the activity's static method; its integer result, 0 for a method without one.
    virtual int callStatic(const std::string& method, const std::vector<HostArg>& args) = 0;
    // Advances the host's own clock (answers that arrive later); the frame loop calls it.
    virtual void update(float /*dt*/) {}
};

} // namespace zorv
