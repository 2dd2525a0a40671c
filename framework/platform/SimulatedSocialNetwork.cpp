/*
 * Records each request at once and answers it later: init, logInWithReadPermissions and api queue
 * a closure with later(), and update or answerAll runs it. The scripted outcomes are read inside
 * the closure, so a test may still change one between request and answer. The initialized and
 * signed-in flags are set there too, just before the callback runs.
 */
#include "framework/platform/SimulatedSocialNetwork.h"

#include "framework/platform/MobileMethd.h"
#include "framework/platform/SimulatedHost.h"

namespace zorv {

void SimulatedSocialNetwork::init(const InitSettings& settings, std::function<void()> onInitComplete) {
    ++m_inits;
    m_settings = settings;
    later([this, done = std::move(onInitComplete)] {
        m_initialized = true;
        m_loggedIn = m_startSignedIn;
        if (done) done();
    });
}

void SimulatedSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                                      std::function<void(const LoginResult&)> onResult) {
    m_loginRequests.push_back(permissions);
    later([this, done = std::move(onResult)] {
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
        // The callback still comes, with an empty result: no error, no user id and not cancelled.
        case Outcome::NoResult: break;
        }
        if (done) done(r);
    });
}

void SimulatedSocialNetwork::api(const std::string& graphPath, const std::string& method, const Form& form,
                                 std::function<void(const GraphResult*)> onResult) {
    m_posts.push_back({graphPath, method, form});
    later([this, done = std::move(onResult)] {
        // This only queues the host's message; the game gets it when the host next delivers its
        // queue.
        if (m_uploadOutcome == Outcome::Success && m_hostConfirmsShares)
            if (SimulatedHost* host = Common::MobileMethd::simulatedHost()) host->sendShareSuccess();
        if (!done) return;
        GraphResult r;
        switch (m_uploadOutcome) {
        case Outcome::Success: r.rawResult = "{\"id\":\"1\"}"; break;
        case Outcome::Cancelled: r.cancelled = true; break;
        case Outcome::Error: r.error = "upload failed"; break;
        case Outcome::NoResult: done(nullptr); return;
        }
        // The result lives on this stack frame, so the pointer is good only during the callback.
        done(&r);
    });
}

void SimulatedSocialNetwork::logAppEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    m_appEvents.push_back({name, parameters});
}

void SimulatedSocialNetwork::logPurchase(float price, const std::string& currency) {
    m_purchases.emplace_back(price, currency);
}

void SimulatedSocialNetwork::update(float dt) {
    m_clock += dt;
    // Answers may queue further requests (a sign-in right after the start); those wait for a later round.
    std::deque<Answer> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // With no answer delay an answer is due at the very clock value it was queued at, so the
        // next update takes it even with a dt of 0.
        if (it->due <= m_clock) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& answer : due) answer.run();
}

void SimulatedSocialNetwork::answerAll() {
    std::deque<Answer> now;
    // Swapping the queue out first leaves requests made by these answers pending for the next
    // round and keeps the loop's iterators valid.
    now.swap(m_pending);
    for (auto& answer : now) answer.run();
}

} // namespace zorv
