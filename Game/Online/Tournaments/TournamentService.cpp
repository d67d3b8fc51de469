#include "Game/Online/Tournaments/TournamentService.h"

#include <iterator>
#include <string>
#include <vector>

#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentNames.h"
#include "Game/Online/Tournaments/TournamentText.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using TournamentText::Split;

bool TournamentService::IsSupported() { return tournamentIsSupported() != 0; }
void TournamentService::AllowStart() { tournamentAllowStart(); }
bool TournamentService::IsInitialised() { return tournamentIsInitialised() != 0; }
void TournamentService::SetLanguage(const StringRef& code) { tournamentSetLanguage(TournamentText::Utf8(code).c_str()); }
void TournamentService::RequestChallengeCounts() { tournamentRequestChallengeCounts(); }
void TournamentService::RequestTournamentInfo() { tournamentRequestInfo(); }
void TournamentService::RequestPrizes() { tournamentRequestPrizes(); }

void TournamentService::AcknowledgePrizes(const StringRef& transaction, bool consumed) {
    tournamentAcknowledgePrizes(TournamentText::Utf8(transaction).c_str(), consumed ? 1 : 0);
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
        text += TournamentText::Utf8(key) + '\n' + TournamentText::Utf8(value);
    }
    return text;
}

sr::Ref<TournamentTexts> TournamentService::FieldsOf(const StringRef& text) {
    auto fields = TournamentTexts::New();
    const std::string all = TournamentText::Utf8(text);
    if (all.empty()) return fields;
    const std::vector<std::string> lines = Split(all, '\n');
    for (size_t i = 0; i + 1 < lines.size(); i += 2) fields->set_Item(sr::Str(lines[i]), sr::Str(lines[i + 1]));
    return fields;
}

// --- The relay --------------------------------------------------------------

}  // namespace Game
