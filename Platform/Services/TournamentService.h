#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

namespace services {

// The tournament and challenge service. It announces its events as
// notifications of these names on the default notification centre.
inline constexpr const char* kTournamentChallengeCountChanged = "TournamentChallengeCountChanged";
inline constexpr const char* kTournamentInfo = "TournamentInfo";
inline constexpr const char* kTournamentVirtualGoodsList = "TournamentVirtualGoodsList";
inline constexpr const char* kTournamentVirtualGoodsRollback = "TournamentVirtualGoodsRollback";
inline constexpr const char* kTournamentUserValues = "TournamentUserValues";
inline constexpr const char* kTournamentNotification = "TournamentNotification";

// A recording fake: what the application hands it is kept for tests, and
// Post announces an event as the real service would.
class TournamentService {
public:
    static TournamentService& Shared();

    struct Handled {
        host::Value notification;
        bool newLaunch = false;
    };
    // A received local notification or remote payload.
    void HandleNotification(const host::Value& notification, bool newLaunch);
    // The device token's text form; none after a failed registration.
    void SetNotificationToken(std::optional<std::string> token);
    // Schedules the service's own local notifications again.
    void RestoreNotifications();
    // Posts the event on the default notification centre, on this thread.
    void Post(const char* name, host::Value userInfo = host::Value());

    const std::vector<Handled>& handled() const { return m_Handled; }
    const std::optional<std::string>& Token() const { return m_Token; }
    int TokenCount() const { return m_TokenCount; }
    int RestoreCount() const { return m_RestoreCount; }
    void Reset();

private:
    std::vector<Handled> m_Handled;
    std::optional<std::string> m_Token;
    int m_TokenCount = 0;
    int m_RestoreCount = 0;
};

}  // namespace services
