#include "Platform/Services/TournamentService.h"

#include "Platform/Host/NotificationCenter.h"

namespace services {

TournamentService& TournamentService::Shared() {
    static TournamentService service;
    return service;
}

void TournamentService::HandleNotification(const host::Value& notification, bool newLaunch) {
    m_Handled.push_back({notification, newLaunch});
}

void TournamentService::SetNotificationToken(std::optional<std::string> token) {
    m_Token = std::move(token);
    ++m_TokenCount;
}

void TournamentService::RestoreNotifications() { ++m_RestoreCount; }

void TournamentService::Post(const char* name, host::Value userInfo) {
    host::NotificationCenter::defaultCenter().post(name, this, std::move(userInfo));
}

void TournamentService::Reset() { *this = TournamentService(); }

}  // namespace services
