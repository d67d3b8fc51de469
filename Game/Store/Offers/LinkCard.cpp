#include "Game/Store/Offers/LinkCard.h"

#include <cctype>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoCardChooser.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

using StringRef = sr::Ref<System::String>;
StringRef LinkCardStr(std::string_view text) { return sr::Str(text); }

}  // namespace

void LinkCard::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    url = LinkCardStr(LinkNames::LinkCardDefaultUrl);
}

void LinkCard::Awake() {
    if (instance != nullptr && instance.get() != this) {
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
        return;
    }
    instance = sr::Ref<LinkCard>(this);
}

void LinkCard::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    ApplyConfig();
}

void LinkCard::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
    if (instance.get() == this) instance = nullptr;
}

bool LinkCard::CanShow() {
    if (!instance->promptEnabled || !internetReachable()) return false;
    return !instance->disabled;
}

sr::Ref<PromoSchedule> LinkCard::SetPromoCardEnabled(bool enabled) {
    instance->promoCardEnabled = enabled;
    if (PromoCardChooser::instance == nullptr) return nullptr;
    for (const auto& schedule : *PromoCardChooser::GetSchedules())
        if (schedule != nullptr && schedule->name == LinkCardStr(LinkNames::LinkCardScheduleName) && schedule->card != nullptr) {
            schedule->card->enabled = enabled;
            return schedule;
        }
    return nullptr;
}

void LinkCard::SetLinkId(const StringRef& id) {
    const std::string text = id.get() != nullptr ? id->ToUtf8() : "";
    if (text.empty() || text == LinkNames::LinkCardNoIdMarker) disabled = true;
    url = sr::Str(std::string(LinkNames::PromoUrlPrefix) + PercentEncoded(text) + std::string(LinkNames::LinkUrlSuffix));
    if (!IsAllowedLink(url)) disabled = true;
}

void LinkCard::ApplyConfig() {
    if (!GameConfig::get_IsLoaded()) return;
    const StringRef section = LinkCardStr(LinkNames::LinkCardConfigSection);
    disabled = GameConfig::GetBool(true, section, LinkCardStr(LinkNames::RemoteStopConfigSection));
    if (!disabled) {
        SetLinkId(GameConfig::GetString(nullptr, section, LinkCardStr(LinkNames::LinkCardIdKey)));
        flagA = GameConfig::GetInt(0, section, LinkCardStr(LinkNames::LinkCardFlagKey)) == 1;
        promptEnabled = GameConfig::GetInt(0, section, LinkCardStr(LinkNames::LinkCardPromptKey)) == 1;
    }
    ApplyPromoCard();
}

void LinkCard::ApplyPromoCard() {
    SetPromoCardEnabled(!disabled && GameConfig::GetInt(0, LinkCardStr(LinkNames::LinkCardConfigSection),
                                                        LinkCardStr(LinkNames::LinkCardPromoKey)) == 1);
}

void LinkCard::OpenLink(int32_t context) {
    visits += 1;
    AnalyticsManager::LogMenuAction(context, 1);  // the report carries this visit
    OpenAllowedLink(url);
}

void LinkCard::ReportDeclined(int32_t context) { AnalyticsManager::LogMenuAction(context, 0); }

void LinkCard::OnSaveRequested() { SaveData::SetInt(LinkCardStr(SaveKeys::LinkCardVisitsKey), visits); }

void LinkCard::LoadState(const sr::Ref<SaveDataSection>& root) {
    if (root != nullptr) visits = root->GetInt(LinkCardStr(SaveKeys::LinkCardVisitsKey));
}

}  // namespace Game
