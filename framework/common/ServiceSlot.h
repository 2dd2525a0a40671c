#pragma once
// The installed implementation of one outside service (host, adverts, social
// network): whatever was set last, or a simulated one made on first use.
#include <memory>

namespace zorv {

template <class Interface, class Simulated>
class ServiceSlot {
public:
    // Null puts a fresh simulated service back at the next use.
    static void set(std::shared_ptr<Interface> service) { slot() = std::move(service); }
    static Interface& get() {
        auto& s = slot();
        if (!s) s = std::make_shared<Simulated>();
        return *s;
    }

private:
    static std::shared_ptr<Interface>& slot() {
        static std::shared_ptr<Interface> s;
        return s;
    }
};

} // namespace zorv
