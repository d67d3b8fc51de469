#include "Game/Store/Offers/SpecialOfferManager.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Panels/PanelServices.h"  // OfferPopup
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/UnscaledTime.h"  // NetworkStatus
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"

namespace Game {

using System::DateTime;

namespace {

sr::Ref<System::String> OfferText(std::string_view text) { return sr::Str(text); }

DateTime Epoch() { return DateTime(2001, 1, 1); }

sr::Ref<System::Globalization::CultureInfo> OfferCulture() {
    return System::Globalization::CultureInfo::GetCultureInfo(Names::OfferCulture);
}

bool Same(const sr::Ref<System::String>& a, const sr::Ref<System::String>& b) {
    return System::String::Equals(a, b, System::StringComparison::Ordinal);
}

// Between 0 and the gap: a difference of a clock set back (negative) is no gap.
bool WithinGap(System::TimeSpan since, double gapSeconds) {
    const double seconds = since.get_TotalSeconds();
    return seconds >= 0 && seconds < gapSeconds;
}

// The store's price text of an item: its price while it has one.
sr::Ref<System::String> PriceText(const sr::Ref<StoreItem>& item) {
    const int32_t price = StoreHelper::GetPrice(item, 1);
    return price >= 0 ? System::Int32::ToString(price) : System::String::Empty();
}

}  // namespace

SpecialOfferManager::SpecialOfferManager()
    : lastDownload(Epoch()),
      offers(OfferList::New()),
      lastShown(Epoch()),
      currentItemId(System::String::Empty()),
      shownList(System::String::Empty()),
      artTable(ArtArray::New(kArtCount)) {
    for (int32_t i = 0; i < kArtCount; ++i)
        (*artTable)[i] = sr::New<SpecialOfferArt>(OfferText(Names::OfferArt[i][0]), OfferText(Names::OfferArt[i][1]),
                                                  OfferText(Names::OfferArt[i][2]));
}

void SpecialOfferManager::Awake() {
    Instance = this;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SettingsLoaded>(self);
    EventBus::Listen<Events::SaveRequested>(self);
    InteractionBlocker::Register(self, 0, InteractionBlocker::KindArray::New(0));
}

void SpecialOfferManager::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SpecialOfferManager::OnSettingsLoaded() {
    if (const int32_t value = GameSettings::GetInt(Setting::SpecialOffersOn); value != -1) offersEnabled = value > 0;
    // Restrictions stay respected: the setting can only confirm it.
    if (const int32_t value = GameSettings::GetInt(Setting::SpecialOfferRestrictions); value > 0) respectRestrictions = true;
    if (const int32_t value = GameSettings::GetInt(Setting::SpecialOfferPurchaseGap); value != -1) hoursAfterPurchase = value;
    if (const int32_t value = GameSettings::GetInt(Setting::SpecialOfferGap); value != -1) hoursBetweenOffers = value;
    if (const int32_t value = GameSettings::GetInt(Setting::SpecialOfferRepeatGap); value != -1) secondsBetweenRepeats = value;
}

void SpecialOfferManager::Update() {
    if (!SaveData::get_IsLoaded()) return;
    const DateTime now = DateTime::get_Now();
    const double hours = (now - lastDownload).get_TotalHours();
    if (!(hours > 24.0 || (!offersLoaded && hours > 0.5))) return;
    if (Suppressed) return;
    lastDownload = now;
    Downloading = true;
    StartCoroutine(DownloadRoutine());
}

sr::Coro SpecialOfferManager::DownloadRoutine() {
    while (GameFlowManager::get_Exists() && GameFlowManager::get_RequestedState() == GameFlowState::Playing)
        co_yield nullptr;
    while (GameFlowManager::get_Exists() && GameFlowManager::get_CurrentState() == GameFlowState::Playing)
        co_yield nullptr;
    const sr::Ref<WebRequest> request = WebRequest::Start(kOfferListEntry, true);
    while (!request->get_IsDone()) co_yield nullptr;
    if (request->get_Error() == nullptr) {
        try {
            const ConfigSection::Sections sections = ConfigParser::Parse(request->get_Text());
            offersLoaded = false;
            if (sections != nullptr) {
                LoadOffers(sections);
                offersLoaded = true;
            }
        } catch (const sr::Error<System::FormatException>&) {
            offersLoaded = false;  // the offers built before the fault stay
        }
    } else {
        offersLoaded = false;
    }
    Downloading = false;
}

void SpecialOfferManager::LoadOffers(const ConfigSection::Sections& sections) {
    offers->Clear();
    for (const sr::Ref<ConfigSection>& section : *sections)
        if (const sr::Ref<SpecialOffer> offer = SpecialOffer::TryCreate(section); offer != nullptr) offers->Add(offer);
}

bool SpecialOfferManager::ShouldShowNow() {
    if (Suppressed || !NetworkStatus::IsInternetReachable()) return false;
    if (!offersEnabled || (respectRestrictions && FeatureRestrictions::get_RestrictionsEnabled())) return false;
    if (StoreHelper::IsOfferSuppressed()) return false;
    if (Downloading || !offersLoaded || offers->get_Count() == 0) return false;
    const DateTime now = DateTime::get_Now();
    // A purchase time in the future blocks too.
    if ((now - RealMoneyPurchases::lastPurchaseTime).get_TotalHours() < double(hoursAfterPurchase)) return false;
    const System::TimeSpan sinceShown = now - lastShown;
    if (IsCurrentOfferValid()) {
        if (WithinGap(sinceShown, double(secondsBetweenRepeats))) return false;
        return IsCurrentOfferPriced();
    }
    if (WithinGap(sinceShown, double(hoursBetweenOffers) * 3600.0)) return false;
    return ChooseOffer() && IsCurrentOfferValid() && IsCurrentOfferPriced();
}

bool SpecialOfferManager::ChooseOffer() {
    const sr::Ref<OfferList> candidates = OfferList::New();
    for (const sr::Ref<SpecialOffer>& offer : *offers)
        if (IsOfferAvailable(offer)) candidates->Add(offer);
    if (candidates->get_Count() == 0) return false;
    if (candidates->get_Count() == 1) {
        currentItemId = (*candidates)[0]->itemId;
        currentKey = (*candidates)[0]->key;
        showCount = 0;
        return true;
    }
    for (int32_t i = 0; i < candidates->get_Count(); ++i)
        if (Same((*candidates)[i]->itemId, currentItemId)) {
            candidates->RemoveAt(i);
            break;
        }
    currentItemId = (*candidates)[OrvanEngine::Random::Range(0, candidates->get_Count())]->itemId;
    showCount = 0;
    return true;
}

sr::Ref<SpecialOffer> SpecialOfferManager::CurrentOffer() const {
    for (const sr::Ref<SpecialOffer>& offer : *offers)
        if (Same(offer->itemId, currentItemId)) return offer;
    return nullptr;
}

bool SpecialOfferManager::IsCurrentOfferValid() const {
    const sr::Ref<SpecialOffer> offer = CurrentOffer();
    return offer != nullptr && showCount < offer->maxShows && IsOfferAvailable(offer);
}

bool SpecialOfferManager::IsCurrentOfferPriced() const {
    const sr::Ref<SpecialOffer> offer = CurrentOffer();
    if (offer == nullptr) return false;
    const sr::Ref<StoreItem> item = Store::GetItem(offer->itemId);
    return item == nullptr || PriceText(item)->Length() > 0;
}

bool SpecialOfferManager::IsOfferAvailable(const sr::Ref<SpecialOffer>& offer) {
    if (const sr::Ref<StoreItem> item = Store::GetItem(offer->itemId); item != nullptr)
        if (!Store::IsEnabled(item) || !Store::CanBePurchased(item)) return false;
    return offer->IsEligible(offer->key);
}

void SpecialOfferManager::ShowCurrentOffer() {
    const sr::Ref<SpecialOffer> offer = CurrentOffer();
    ++showCount;
    lastShown = DateTime::get_Now();
    const sr::Ref<StoreItem> item = Store::GetItem(offer->itemId);
    sr::Ref<SpecialOfferArt> art;
    for (const sr::Ref<SpecialOfferArt>& record : *artTable)
        if (Same(record->itemId, currentItemId)) art = record;
    if (item == nullptr || art == nullptr) return;
    ReportOffer(offer, OfferText(Names::OfferShowContext));
    shownArt = art;
    OfferPopup::Show(offer, -1);
    AppendShown(offer);
}

void SpecialOfferManager::AppendShown(const sr::Ref<SpecialOffer>& offer) {
    if (!offer->onceOnly) return;
    for (const StringRef& part : *shownList->Split(u','))
        if (Same(part, offer->key)) return;
    shownList = System::String::Concat(shownList, OfferText(Names::OfferShownSeparator), offer->key);
}

void SpecialOfferManager::OnSaveRequested() {
    SaveData::SetString(OfferText(SaveKeys::SpecialOfferLastShownKey), lastShown.ToString("G", OfferCulture().get()));
    SaveData::SetString(OfferText(SaveKeys::SpecialOfferItemKey), currentItemId);
    SaveData::SetString(OfferText(SaveKeys::SpecialOfferKeyKey), currentKey != nullptr ? currentKey : System::String::Empty());
    SaveData::SetInt(OfferText(SaveKeys::SpecialOfferShowCountKey), showCount);
    SaveData::SetString(OfferText(SaveKeys::OffersShownKey), shownList);
}

void SpecialOfferManager::RestoreState(const sr::Ref<SaveDataSection>& section) {
    if (section == nullptr) return;
    const StringRef time = section->GetString(OfferText(SaveKeys::SpecialOfferLastShownKey));
    DateTime parsed;
    if (time != nullptr && time->Length() > 4 && DateTime::TryParse(time.get(), OfferCulture().get(), parsed))
        lastShown = parsed;
    const StringRef item = section->GetString(OfferText(SaveKeys::SpecialOfferItemKey));
    currentItemId = System::String::IsNullOrEmpty(item) ? System::String::Empty() : item;
    currentKey = section->GetString(OfferText(SaveKeys::SpecialOfferKeyKey));
    showCount = section->GetInt(OfferText(SaveKeys::SpecialOfferShowCountKey), 0);
    const StringRef list = section->GetString(OfferText(SaveKeys::OffersShownKey));
    shownList = System::String::IsNullOrEmpty(list) ? System::String::Empty() : list;
}

void SpecialOfferManager::ReportOffer(const sr::Ref<SpecialOffer>& offer, const StringRef& context) {
    if (FeatureRestrictions::get_RestrictionsEnabled()) return;  // nothing about a restricted player leaves
    const sr::Ref<StoreItem> item = Store::GetItem(offer->itemId);
    int32_t standard = 0, premium = 0;
    StringRef priceText = OfferText(Names::OfferDefaultPriceText);
    if (item != nullptr) {
        const int32_t price = StoreHelper::GetPrice(item, 1);
        switch (static_cast<int32_t>(StoreHelper::GetLevelValue(item, 0))) {
            case 0: standard = price; break;
            case 1: premium = price; break;
            case 2: priceText = PriceText(item); break;
            default: break;
        }
    }
    const sr::Ref<AnalyticsValues> values = sr::New<AnalyticsValues>();
    values->SetText(Names::OfferParamKey, offer->key != nullptr ? offer->key->ToUtf8() : std::string());
    values->SetText(Names::OfferParamContext, context->ToUtf8());
    values->SetInt(Names::OfferParamStandardPrice, standard);
    values->SetInt(Names::OfferParamPremiumPrice, premium);
    values->SetText(Names::OfferParamPriceText, priceText->ToUtf8());
    values->SetInt(Names::OfferParamContextCode, AnalyticsManager::get_ContextCode());
    EventAnalyticsService::LogEvent(Names::OfferShownEvent, values);

    auto add = [](std::string_view key, const StringRef& value) { NativeAnalytics::AddParameter(OfferText(key), value); };
    auto number = [](int32_t value) { return System::Int32::ToString(value); };
    add(Names::OfferNativeName, System::String::IsNullOrEmpty(offer->displayName) ? OfferText(Names::OfferDefaultName)
                                                                                   : offer->displayName);
    add(Names::OfferNativeVersion, SpecialOffer::RunningVersion());
    add(Names::OfferNativeStatA, number(PlayerStats::GetStat(0)));
    add(Names::OfferNativeStatB, number(PlayerStats::GetStat(73)));
    add(Names::OfferNativeStatC, number(PlayerStats::GetStat(77) / 10));
    add(Names::OfferNativeFloatStat, number(static_cast<int32_t>(PlayerStats::GetStatFloat(0))));
    add(Names::OfferNativeGroup, number(GameSettings::get_Flags()));
    add(Names::OfferNativeStatD, number(PlayerStats::GetStat(90)));
    add(Names::OfferNativeItem, offer->itemId);
    add(Names::OfferNativeContext, context);
    add(Names::OfferNativeShows, number(Instance != nullptr ? Instance->showCount : 0));
    NativeAnalytics::LogEventWithParameters(OfferText(Names::OfferReportEvent));
}

}  // namespace Game
