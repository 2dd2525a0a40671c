#pragma once
// The stand-in social network: start, sign-in and uploads answer on a later
// update (the frame thread), after answerDelay seconds, with outcomes that
// tests choose. On the desktop it plays the phone's whole share: a photo
// posted there is confirmed by the native host's "shareSuccess", as the
// phone's host does after a share. It records what it was asked to do.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/SocialNetwork.h"

namespace zorv {

class SimulatedSocialNetwork : public SocialNetwork {
public:
    enum class Outcome { Success, Cancelled, Error, NoResult };

    struct Post {
        std::string graphPath;
        std::string method;
        Form form;
    };
    struct AppEvent {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    bool isInitialized() const override { return m_initialized; }
    void init(const InitSettings& settings, std::function<void()> onInitComplete) override;
    void activateApp() override { ++m_activations; }
    bool isLoggedIn() const override { return m_loggedIn; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> onResult) override;
    void api(const std::string& graphPath, const std::string& method, const Form& form,
             std::function<void(const GraphResult*)> onResult) override;
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    void logPurchase(float price, const std::string& currency) override;
    void update(float dt) override;

    // Scripted answers.
    Outcome m_loginOutcome = Outcome::Success;
    Outcome m_uploadOutcome = Outcome::Success;
    std::string m_userId = "10000000001";
    bool m_startSignedIn = false; // the service remembers a sign-in from an earlier run
    float m_answerDelay = 0;       // seconds before an answer; 0: the next update
    bool m_hostConfirmsShares = false; // a posted photo brings the host's "shareSuccess"

    // Delivers every pending answer now.
    void answerAll();
    std::size_t pendingCount() const { return m_pending.size(); }

    const InitSettings& initSettings() const { return m_settings; }
    int initCount() const { return m_inits; }
    int activations() const { return m_activations; }
    const std::vector<std::vector<std::string>>& loginRequests() const { return m_loginRequests; }
    const std::vector<Post>& posts() const { return m_posts; }
    const std::vector<AppEvent>& appEvents() const { return m_appEvents; }
    const std::vector<std::pair<float, std::string>>& purchases() const { return m_purchases; }

private:
    bool m_initialized = false;
    bool m_loggedIn = false;
    InitSettings m_settings;
    int m_inits = 0;
    int m_activations = 0;
    std::vector<std::vector<std::string>> m_loginRequests;
    std::vector<Post> m_posts;
    std::vector<AppEvent> m_appEvents;
    std::vector<std::pair<float, std::string>> m_purchases;
    struct Answer {
        float due;
        std::function<void()> run;
    };
    std::deque<Answer> m_pending;
    float m_clock = 0;
    void later(std::function<void()> answer) { m_pending.push_back({m_clock + m_answerDelay, std::move(answer)}); }
};

} // namespace zorv
