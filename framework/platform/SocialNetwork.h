#pragma once
// The social-network service sharing goes through: started with the app's
// settings, told of app activation, signing the player in with read
// permissions, posting forms to graph paths, and taking app and purchase
// events. Results arrive on the frame thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorv {

class SocialNetwork {
public:
    struct InitSettings {
        std::string appId;
        std::string clientToken; // a secret: never log it
        bool cookie = true;
        bool logging = true;
        bool status = true;
        bool xfbml = false;
        bool frictionlessRequests = true;
    };
    struct LoginResult {
        std::string error; // empty: no error
        bool cancelled = false;
        std::string rawResult;
        std::string userId; // of the access token
    };
    struct GraphResult {
        std::string error;
        bool cancelled = false;
        std::string rawResult;
    };
    struct FormField {
        std::string name;
        std::string fileName; // empty for a text field
        std::vector<std::uint8_t> bytes; // the file, or the text
        std::string mimeType;
    };
    using Form = std::vector<FormField>;

    virtual ~SocialNetwork() = default;
    virtual bool isInitialized() const = 0;
    virtual void init(const InitSettings& settings, std::function<void()> onInitComplete) = 0;
    virtual void activateApp() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> onResult) = 0;
    // onResult may get null: no result at all.
    virtual void api(const std::string& graphPath, const std::string& method, const Form& form,
                     std::function<void(const GraphResult*)> onResult) = 0;
    virtual void logAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    virtual void logPurchase(float price, const std::string& currency) = 0;
    // Advances the service's own clock; the frame loop calls it.
    virtual void update(float /*dt*/) {}
};

} // namespace zorv
