#include "Game/Popups/GiftMessages.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/PurchaseFlow.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Utf8Of(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

std::string LanguageName(Language language) { return Lower(sr::EnumToString(language)->ToUtf8()); }

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The configured entries, split at each semicolon; null when the text is empty.
sr::Ref<GiftMessageScreen::TextArray> ReadEntries(const StringRef& section, std::string_view key) {
    const StringRef text = GameConfig::GetString(System::String::Empty(), section, sr::Str(key));
    if (System::String::IsNullOrEmpty(text)) return nullptr;
    std::string value = Replace(text->ToUtf8(), PopupNames::PromoTextEscapeA, PopupNames::PromoTextEscapeAReplacement);
    value = Replace(value, PopupNames::PromoTextEscapeB, PopupNames::PromoTextReplacementB);
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = value.find(PopupNames::EntryListSeparator);; at = value.find(PopupNames::EntryListSeparator, start)) {
        parts.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    auto entries = GiftMessageScreen::TextArray::New(int32_t(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) (*entries)[int32_t(i)] = sr::Str(parts[i]);
    return entries;
}

}  // namespace

StringRef GiftMessageScreen::PickLocalizedEntry(const sr::Ref<TextArray>& entries) {
    const sr::Ref<LanguageInfo> info = Localization::get_Language();
    const std::string current = LanguageName(info != nullptr ? info->get_LanguageBit() : Language::English);
    const std::string systemEnglish = Lower(std::string(PopupNames::SystemEnglishName));
    const std::string systemPortuguese = Lower(std::string(PopupNames::SystemPortugueseName));
    StringRef fallback = sr::Str(PopupNames::EmptyEntryText);
    bool fallbackFixed = false;
    if (entries.get() == nullptr) return fallback;
    for (const StringRef& entry : *entries) {
        const std::string text = entry != nullptr ? entry->ToUtf8() : std::string();
        const size_t at = text.find(PopupNames::EntrySeparator);
        // An entry without its text is the data's fault: it is passed over.
        if (at == std::string::npos) continue;
        std::string key = Lower(text.substr(0, at));
        const StringRef value = sr::Str(text.substr(at + 1));
        if (key == systemEnglish) {
            if (!fallbackFixed) fallback = value;
            key = LanguageName(Language::EnglishUS);
        } else if (key == LanguageName(Language::EnglishUS)) {
            fallback = value;
            fallbackFixed = true;
        } else if (key == systemPortuguese) {
            key = LanguageName(Language::PortugueseBrazil);
        } else if (key.find(PopupNames::LanguageAliasMarker) != std::string::npos) {
            key = LanguageName(Language::ChineseSimplified);
        }
        if (key == current) return value;
    }
    return fallback;
}

bool GiftMessageScreen::TryShow(const sr::Ref<GiftMessage>& message) {
    current = message;
    if (message == nullptr || (System::String::IsNullOrEmpty(message->giftItemId) && message->picture == nullptr))
        return false;
    if (TrackTutorial::get_IsInPlay() || !MenuScreenManager::get_Exists() || MenuScreenManager::get_IsScreenOpen())
        return false;
    MenuScreenManager::FindScreen(sr::Str(PopupNames::GiftMessageScreenName));
    return true;
}

void GiftMessageScreen::Refresh() {
    const sr::Ref<GiftMessage> message = current;
    if (message == nullptr) return;
    if (titleLabel != nullptr) titleLabel->set_text(PickLocalizedEntry(message->titleEntries));
    if (textLabel != nullptr) textLabel->set_text(PickLocalizedEntry(message->textEntries));
    if (claimGroup != nullptr) claimGroup->SetActive(!message->showAlternateButtons);
    if (alternateGroup != nullptr) alternateGroup->SetActive(message->showAlternateButtons);
    if (claimGroup != nullptr && claimGroup->get_activeInHierarchy() && claimCaption != nullptr) {
        // Without button entries the table's caption; the label keeps its
        // own text when the table has none.
        const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
        const StringRef caption = message->buttonEntries.get() != nullptr ? PickLocalizedEntry(message->buttonEntries)
                                  : table != nullptr ? table->GetText(sr::Str(PopupNames::GiftClaimCaptionKey))
                                                     : nullptr;
        if (caption.get() != nullptr && !StringTableAsset::IsMissing(caption)) claimCaption->set_text(caption);
    }
    if (System::String::IsNullOrEmpty(message->giftItemId)) {
        if (message->picture == nullptr) return;
    } else {
        const Store::ItemRef item = Store::GetItemEntry(message->giftItemId, true);
        if (item == nullptr) {
            Store::ItemRef currency;
            if (message->firstCurrencyAmount >= 1) currency = Store::GetItem(sr::Str(PopupNames::GiftItemFirstCurrency));
            else if (message->secondCurrencyAmount >= 1) currency = Store::GetItem(sr::Str(PopupNames::GiftItemSecondCurrency));
            if (currency != nullptr && giftImage != nullptr) giftImage->set_mainTexture(Store::FindResourceForItem(currency));
            return;
        }
        if (giftImage != nullptr) giftImage->set_mainTexture(Store::FindResourceForItem(item));
        ShowItemPreview(item);
    }
    if (!System::String::IsNullOrEmpty(message->decorationName)) ShowDecoration(message->decorationName);
}

void GiftMessageScreen::ShowItemPreview(const sr::Ref<StoreItem>& item) {
    static constexpr int32_t kKeyOfCategory[] = {0, 1, 2, 3, -1, 4, 5};
    const int32_t category = item->category;
    const int32_t position = category >= 0 && category < 7 ? kKeyOfCategory[category] : -1;
    if (position < 0 || categoryKeys == nullptr || position >= categoryKeys->Length()) return;
    const StringRef key = (*categoryKeys)[position];
    if (decorationTarget != nullptr) decorationTarget->set_Key(key);
    const sr::Ref<AnimatedPanel> panel = PanelNavigator::FindPanel(key);
    sr::Ref<ItemPreview> preview;
    if (panel != nullptr) {
        const sr::Ref<OrvanEngine::Object> named = panel->GetNamedObject(sr::Str(PopupNames::ItemPreviewName));
        preview = sr::Ref<ItemPreview>(dynamic_cast<ItemPreview*>(named.get()));
        if (preview == nullptr)
            if (auto* object = dynamic_cast<OrvanEngine::GameObject*>(named.get())) preview = object->GetComponent<ItemPreview>();
    }
    if (preview != nullptr) preview->set_Item(item);
    OrvanEngine::RunSummary::Append(
        sr::Str(PopupNames::GiftDecorationReport),
        sr::Str(Utf8Of(key) + (preview != nullptr ? " preview " + Utf8Of(item->id) : std::string())));
}

void GiftMessageScreen::ShowDecoration(const StringRef& suffix) {
    const auto object =
        OrvanEngine::GameObject::Find(sr::Str(std::string(PopupNames::DecorationObjectPrefix) + Utf8Of(suffix)));
    if (object == nullptr) return;
    const sr::Ref<AnimatedPanel> panel = object->GetComponent<AnimatedPanel>();
    if (panel == nullptr || decorationTarget == nullptr) return;
    decorationTarget->set_Key(panel->secondaryKey);
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::GiftDecorationReport), panel->secondaryKey);
}

void KeyedDecoration::set_Key(const sr::Ref<System::String>& value) {
    key = value;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i) {
        const auto child = transform->GetChild(i)->get_gameObject();
        child->SetActive(value != nullptr && Utf8Of(child->get_name()) == Utf8Of(value));
    }
}

void ItemPreview::set_Item(const sr::Ref<StoreItem>& value) {
    item = value;
    if (const auto texture = GetComponent<Panelkit::UITexture>(); texture != nullptr && value != nullptr)
        texture->set_mainTexture(Store::FindResourceForItem(value));
}

void GiftMessageScreen::Claim() {
    const sr::Ref<GiftMessage> message = current;
    if (message == nullptr) return;
    // The amount is given exactly, whatever the store's amount factors: the
    // catalogue stays as it is.
    if (message->firstCurrencyAmount > 0)
        PurchaseFlow::GrantAmount(sr::Str(PopupNames::GiftItemFirstCurrency), message->firstCurrencyAmount, 0, 1,
                                  sr::Str(PopupNames::GiftClaimSource), 0);
    else if (message->secondCurrencyAmount > 0)
        PurchaseFlow::GrantAmount(sr::Str(PopupNames::GiftItemSecondCurrency), message->secondCurrencyAmount, 0, 1,
                                  sr::Str(PopupNames::GiftClaimSource), 0);
}

void GiftMessageScreen::Close() { MenuScreenManager::CloseScreen(); }

void GiftMessageScheduler::Start() {
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    PopupCallbacks::Register(get_gameObject(), PopupNames::GiftDueCall, [this] { return IsDue(); });
    PopupCallbacks::Register(get_gameObject(), PopupNames::GiftShowCall, [this] { return Show(); });
    if (GameConfig::get_IsLoaded()) OnConfigLoaded();
}

void GiftMessageScheduler::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    PopupCallbacks::Unregister(get_gameObject());
}

void GiftMessageScheduler::OnConfigLoaded() {
    const StringRef section = sr::Str(PopupNames::GiftConfigSection);
    messageId = GameConfig::GetString(System::String::Empty(), section, sr::Str(PopupNames::GiftIdKey));
    message = nullptr;
    if (System::String::IsNullOrEmpty(messageId)) return;
    message = sr::New<GiftMessage>();
    message->titleEntries = ReadEntries(section, PopupNames::GiftTitleKey);
    message->textEntries = ReadEntries(section, PopupNames::GiftTextKey);
    message->buttonEntries = ReadEntries(section, PopupNames::GiftButtonKey);
    message->giftItemId = GameConfig::GetString(nullptr, section, sr::Str(PopupNames::GiftItemKey));
    message->firstCurrencyAmount = GameConfig::GetInt(0, section, sr::Str(PopupNames::GiftCoinsKey));
    message->secondCurrencyAmount = GameConfig::GetInt(0, section, sr::Str(PopupNames::GiftGemsKey));
    message->decorationName = GameConfig::GetString(nullptr, section, sr::Str(PopupNames::GiftDecorationKey));
}

bool GiftMessageScheduler::IsDue() const {
    if (message == nullptr) return false;
    const auto root = SaveData::get_Root();
    return root == nullptr || !(root->GetString(sr::Str(SaveKeys::GiftShownSaveKey), System::String::Empty()) == messageId);
}

bool GiftMessageScheduler::Show() {
    if (!IsDue() || !GiftMessageScreen::TryShow(message)) return false;
    SaveData::SetString(sr::Str(SaveKeys::GiftShownSaveKey), messageId);
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::GiftMessageReport),
                                    GiftMessageScreen::PickLocalizedEntry(message->titleEntries));
    return true;
}

void PromoMessage::Start() {
    if (source != nullptr) configSection = source->configSection;
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    PopupCallbacks::Register(get_gameObject(), PopupNames::PromoMessageShowMethod, [this] { return TryShow(); });
    PopupCallbacks::Register(get_gameObject(), PopupNames::PromoMessageCheckMethod, [this] { return get_IsReady(); });
    // A configuration loaded before the front end is read at once.
    if (GameConfig::get_IsLoaded()) OnConfigLoaded();
}

void PromoMessage::OnDestroy() { PopupCallbacks::Unregister(get_gameObject()); }

void PromoMessage::OnConfigLoaded() {
    if (GameConfig::get_IsLoaded()) {
        titleEntries = ReadEntries(configSection, PopupNames::PromoTitleConfigKey);
        textEntries = ReadEntries(configSection, PopupNames::PromoTextConfigKey);
    }
    loaded = true;
}

bool PromoMessage::get_IsReady() const {
    return loaded && titleEntries.get() != nullptr && textEntries.get() != nullptr && titleEntries->Length() > 1 &&
           titleEntries->Length() == textEntries->Length();
}

bool PromoMessage::TryShow() {
    if (!MenuScreenManager::get_Exists() || !get_IsReady()) return false;
    const StringRef title = GiftMessageScreen::PickLocalizedEntry(titleEntries);
    if (titleLabel != nullptr) titleLabel->set_text(title);
    if (textLabel != nullptr) textLabel->set_text(GiftMessageScreen::PickLocalizedEntry(textEntries));
    MenuScreenManager::FindScreen(sr::Str(PopupNames::PromoMessageScreenName));
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::PromoMessageReport), title);
    StartCoroutine(ResetScrollLater());
    return true;
}

sr::Coro PromoMessage::ResetScrollLater() {
    co_yield nullptr;
    co_yield nullptr;
    if (scrollView != nullptr) scrollView->ResetPosition();
}

void PromoReward::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    url = sr::Str(PopupNames::PromoDefaultUrl);
    configSection = sr::Str(PopupNames::PromoConfigSection);
    promoIdKey = sr::Str(PopupNames::PromoIdConfigKey);
    urlKey = sr::Str(PopupNames::PromoUrlConfigKey);
    enabledKey = sr::Str(PopupNames::EnabledConfigKey);
    rewardKey = sr::Str(PopupNames::PromoRewardConfigKey);
    saveKeyPrefix = sr::Str(PopupNames::PromoSaveKeyPrefix);
}

void PromoReward::Start() {
    if (instance == nullptr) instance = sr::Ref<PromoReward>(this);
    EventBus::Listen<Events::ConfigLoaded>(sr::Ref<System::Object>(this));
    PopupCallbacks::Register(get_gameObject(), PopupNames::PromoShowMethod, [] { return Show(); });
    PopupCallbacks::Register(get_gameObject(), PopupNames::PromoCheckMethod, [this] { return ShouldShow(); });
    if (GameConfig::get_IsLoaded()) OnConfigLoaded();
}

void PromoReward::OnDestroy() {
    PopupCallbacks::Unregister(get_gameObject());
    if (instance.get() == this) instance = nullptr;
}

void PromoReward::OnConfigLoaded() {
    if (!GameConfig::get_IsLoaded()) return;
    enabled = GameConfig::GetBool(false, configSection, enabledKey);
    if (!enabled) return;
    const StringRef configured = GameConfig::GetString(nullptr, configSection, urlKey);
    if (configured.get() != nullptr) url = LinkOf(configured);
    promoId = GameConfig::GetString(System::String::Empty(), configSection, promoIdKey);
    rewardAmount = GameConfig::GetInt(0, configSection, rewardKey);
}

StringRef PromoReward::SaveKey() const {
    return sr::Str(Utf8Of(saveKeyPrefix) + std::string(PopupNames::KeySeparator) + Utf8Of(promoId));
}

bool PromoReward::ShouldShow() {
    state = SaveData::get_Root() != nullptr ? SaveData::get_Root()->GetString(SaveKey()) : nullptr;
    if (enabled && System::String::IsNullOrEmpty(state)) return true;
    GrantIfVisited();
    return false;
}

bool PromoReward::Show() {
    if (instance != nullptr) instance->Report(PopupNames::PromoShownEvent);
    MenuScreenManager::FindScreen(sr::Str(PopupNames::PromoScreenName));
    return true;
}

void PromoReward::Visit() {
    if (!IsAllowed(url, allowedHosts)) {
        OrvanEngine::Debug::LogWarning(sr::Str("PromoReward: the link is not an allowed https address"));
        return;
    }
    state = sr::Str(PopupNames::PromoVisitedState);
    Report(PopupNames::AcceptedEvent);
    SaveState();
    OrvanEngine::RunSummary::Append(sr::Str(PopupNames::PromoLinksReport), url);
    OrvanEngine::Application::OpenURL(url);
}

void PromoReward::OnApplicationPause(bool paused) {
    if (!paused) GrantIfVisited();
}

void PromoReward::GrantIfVisited() {
    if (!(state == PopupNames::PromoVisitedState)) return;
    // The state moves on first, so a second return finds nothing to give.
    state = sr::Str(PopupNames::PromoRewardedState);
    Report(PopupNames::PromoRewardEvent);
    SaveState();
    if (rewardAmount > 0)
        PurchaseFlow::Buy(sr::Str(PopupNames::PromoRewardItem), rewardAmount, 0, 0,
                          sr::Str(Utf8Of(promoId) + std::string(PopupNames::PromoRewardSourceSuffix)), 0);
}

void PromoReward::Report(std::string_view action) const { AnalyticsManager::LogPromoEvent(action, Utf8Of(promoId)); }

void PromoReward::SaveState() {
    SaveData::SetString(SaveKey(), state);
    SaveData::Save(0);
}

StringRef PromoReward::LinkOf(const StringRef& configured) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string link(PopupNames::PromoUrlPrefix);
    for (const unsigned char c : Utf8Of(configured)) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            link += char(c);
        } else {
            link += '%';
            link += kHex[c >> 4];
            link += kHex[c & 15];
        }
    }
    return sr::Str(link);
}

bool PromoReward::IsAllowed(const StringRef& address, const sr::Ref<HostArray>& hosts) {
    static constexpr std::string_view kScheme = "https://";
    const std::string text = Utf8Of(address);
    if (text.compare(0, kScheme.size(), kScheme) != 0 || hosts.get() == nullptr) return false;
    const size_t end = text.find_first_of("/?#", kScheme.size());
    const std::string authority = Lower(text.substr(kScheme.size(), end == std::string::npos ? std::string::npos : end - kScheme.size()));
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    const std::string host = authority.substr(0, authority.find(':'));
    for (const StringRef& allowed : *hosts)
        if (allowed != nullptr && Lower(allowed->ToUtf8()) == host) return true;
    return false;
}

}  // namespace Game
