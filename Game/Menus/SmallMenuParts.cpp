#include "Game/Menus/SmallMenuParts.h"

#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

void SelfDestroyer::DestroySelf() { OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(get_gameObject())); }

void ActiveCounterLabel::Refresh() {
    const sr::Ref<OrvanEngine::GameObject> owner = label->get_gameObject();
    const sr::Ref<LocalizedLabel> localized = owner->GetComponent<LocalizedLabel>();
    const sr::Ref<LocalizedLabelRefresher> refresher = owner->GetComponent<LocalizedLabelRefresher>();
    if (localized == nullptr || refresher == nullptr) sr::detail::ThrowNullReference();
    refresher->set_enabled(true);
    const sr::Ref<System::String> format = localized->GetText();
    label->set_text(System::String::Format(format, sr::Box(ProgressKeys::GetActiveCounter())));
    refresher->set_enabled(false);
}

bool TournamentOfferCheck::IsAvailable() {
    return TournamentManager::get_Instance() != nullptr && TournamentManager::CanOfferTournament(true);
}

}  // namespace Game
