#include "Game/Online/Tournaments/TournamentServiceRelay.h"

#include <iterator>
#include <string>
#include <vector>

#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentNames.h"
#include "Game/Online/Tournaments/TournamentService.h"
#include "Game/Online/Tournaments/TournamentText.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using TournamentText::Split;

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A percent-encoded text decoded; a '%' without two hexadecimal digits
// stays as it is.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void TournamentServiceRelay::OnMatchReceived(const StringRef& fields) {
    if (const auto listener = TournamentService::listener; listener.get() != nullptr)
        listener->MatchReceived(TournamentService::FieldsOf(fields));
}

void TournamentServiceRelay::OnInterfaceClosed(const StringRef&) {
    if (const auto listener = TournamentService::listener; listener.get() != nullptr) listener->InterfaceClosed();
}

void TournamentServiceRelay::OnServiceFailed(const StringRef& message) {
    if (const auto listener = TournamentService::listener; listener.get() != nullptr) listener->Failed(message);
}

void TournamentServiceRelay::OnSocialLoginRequested(const StringRef& allowCached) {
    if (const auto listener = TournamentService::listener; listener.get() != nullptr)
        listener->SocialLoginRequested(TournamentText::Utf8(allowCached) == "1");
}

void TournamentServiceRelay::OnChallengeCountChanged(const StringRef& text) {
    ToManager(TournamentNames::ChallengeCountMessage, text);
}

void TournamentServiceRelay::OnTournamentInfo(const StringRef& text) {
    ToManager(TournamentNames::TournamentInfoMessage, InfoOf(text));
}

void TournamentServiceRelay::OnVirtualGoodsList(const StringRef& text) {
    ToManager(TournamentNames::PrizesMessage, PrizesOf(text));
}

sr::Ref<TournamentValues> TournamentServiceRelay::InfoOf(const StringRef& text) {
    auto info = TournamentValues::New();
    const std::string all = TournamentText::Utf8(text);
    if (all.empty()) return info;
    const std::vector<std::string> parts = Split(all, '&');
    for (size_t i = 0; i < parts.size() && i < std::size(TournamentNames::InfoFields); ++i)
        info->Set(sr::Str(TournamentNames::InfoFields[i]), sr::Str(PercentDecoded(parts[i])));
    return info;
}

// A list without a transaction (an empty text) is no list.
sr::Ref<TournamentValues> TournamentServiceRelay::PrizesOf(const StringRef& text) {
    auto prizes = TournamentValues::New();
    const std::string all = TournamentText::Utf8(text);
    if (all.empty()) return prizes;
    const std::vector<std::string> parts = Split(all, '&');
    auto goods = System::Collections::Generic::List<StringRef>::New();
    for (size_t i = 1; i < parts.size(); ++i) goods->Add(sr::Str(parts[i]));
    prizes->Set(sr::Str(TournamentNames::PrizeTransactionKey), sr::Str(parts[0]));
    prizes->Set(sr::Str(TournamentNames::PrizeGoodsKey), goods);
    return prizes;
}

void TournamentServiceRelay::ToManager(std::string_view message, const sr::Ref<System::Object>& argument) {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    if (manager == nullptr) return;
    manager->get_gameObject()->SendMessage(sr::Str(message), argument, OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
