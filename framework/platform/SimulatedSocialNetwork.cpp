#include "framework/platform/SimulatedSocialNetwork.h"

namespace zorv {

void SimulatedSocialNetwork::init(const InitSettings& settings, std::function<void()> onInitComplete) {
    ++m_inits;
    m_settings = settings;
    m_pending.push_back([this, done = std::move(onInitComplete)] {
        m_initialized = true;
        m_loggedIn = m_startSignedIn;
        if (done) done();
    });
}

void SimulatedSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                                      std::function<void(const LoginResult&)> onResult) {
    m_loginRequests.push_back(permissions);
    m_pending.push_back([this, done = std::move(onResult)] {
        LoginResult r;
        switch (m_loginOutcome) {
        case Outcome::Success:
            m_loggedIn = true;
            r.rawResult = "{\"access_token\":\"simulated\"}";
            r.userId = m_userId;
            break;
        case Outcome::Cancelled:
            r.cancelled = true;
            r.rawResult = "{\"cancelled\":true}";
            break;
        case Outcome::Error: r.error = "sign-in failed"; break;
        case Outcome::NoResult: break;
        }
        if (done) done(r);
    });
}

void SimulatedSocialNetwork::api(const std::string& graphPath, const std::string& method, const Form& form,
                                 std::function<void(const GraphResult*)> onResult) {
    m_posts.push_back({graphPath, method, form});
    m_pending.push_back([this, done = std::move(onResult)] {
        if (!done) return;
        GraphResult r;
        switch (m_uploadOutcome) {
        case Outcome::Success: r.rawResult = "{\"id\":\"1\"}"; break;
        case Outcome::Cancelled: r.cancelled = true; break;
        case Outcome::Error: r.error = "upload failed"; break;
        case Outcome::NoResult: done(nullptr); return;
        }
        done(&r);
    });
}

void SimulatedSocialNetwork::logAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    m_appEvents.push_back({name, parameters});
}

void SimulatedSocialNetwork::logPurchase(float price, const std::string& currency) {
    m_purchases.emplace_back(price, currency);
}

void SimulatedSocialNetwork::update(float /*dt*/) { answerAll(); }

void SimulatedSocialNetwork::answerAll() {
    // Answers may queue further requests (a sign-in right after the start); those wait for the next round.
    std::deque<std::function<void()>> now;
    now.swap(m_pending);
    for (auto& answer : now) answer();
}

} // namespace zorv
