#include "Game/Online/Tournaments/TournamentService.h"

#include <iterator>
#include <string>
#include <vector>

#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentNames.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

std::string Utf8(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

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

bool TournamentService::IsSupported() { return tournamentIsSupported() != 0; }
void TournamentService::AllowStart() { tournamentAllowStart(); }
bool TournamentService::IsInitialised() { return tournamentIsInitialised() != 0; }
void TournamentService::SetLanguage(const StringRef& code) { tournamentSetLanguage(Utf8(code).c_str()); }
void TournamentService::RequestChallengeCounts() { tournamentRequestChallengeCounts(); }
void TournamentService::RequestTournamentInfo() { tournamentRequestInfo(); }
void TournamentService::RequestPrizes() { tournamentRequestPrizes(); }

void TournamentService::AcknowledgePrizes(const StringRef& transaction, bool consumed) {
    tournamentAcknowledgePrizes(Utf8(transaction).c_str(), consumed ? 1 : 0);
}

bool TournamentService::Launch(const sr::Ref<TournamentServiceListener>& value) {
    listener = value;
    return tournamentLaunch() != 0;
}

bool TournamentService::SubmitResult(const sr::Ref<TournamentTexts>& result) {
    return tournamentSubmitResult(TextOf(result).c_str()) != 0;
}

void TournamentService::AnswerSocialLogin(const sr::Ref<TournamentTexts>& identity) {
    if (identity.get() == nullptr) {
        tournamentAnswerSocialLogin(nullptr);
        return;
    }
    tournamentAnswerSocialLogin(TextOf(identity).c_str());
}

std::string TournamentService::TextOf(const sr::Ref<TournamentTexts>& fields) {
    std::string text;
    if (fields.get() == nullptr) return text;
    for (const auto& [key, value] : fields->Pairs()) {
        if (!text.empty()) text += '\n';
        text += Utf8(key) + '\n' + Utf8(value);
    }
    return text;
}

sr::Ref<TournamentTexts> TournamentService::FieldsOf(const StringRef& text) {
    auto fields = TournamentTexts::New();
    const std::string all = Utf8(text);
    if (all.empty()) return fields;
    const std::vector<std::string> lines = Split(all, '\n');
    for (size_t i = 0; i + 1 < lines.size(); i += 2) fields->set_Item(sr::Str(lines[i]), sr::Str(lines[i + 1]));
    return fields;
}

// --- The relay --------------------------------------------------------------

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
        listener->SocialLoginRequested(Utf8(allowCached) == "1");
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
    const std::string all = Utf8(text);
    if (all.empty()) return info;
    const std::vector<std::string> parts = Split(all, '&');
    for (size_t i = 0; i < parts.size() && i < std::size(TournamentNames::InfoFields); ++i)
        info->Set(sr::Str(TournamentNames::InfoFields[i]), sr::Str(PercentDecoded(parts[i])));
    return info;
}

// A list without a transaction (an empty text) is no list.
sr::Ref<TournamentValues> TournamentServiceRelay::PrizesOf(const StringRef& text) {
    auto prizes = TournamentValues::New();
    const std::string all = Utf8(text);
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
