#include "Game/Popups/GiftMessageScreen.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Popups/GiftMessageParts.h"
#include "Game/Popups/GiftMessages.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using GiftMessageParts::Lower;
using GiftMessageParts::Utf8Of;

using StringRef = sr::Ref<System::String>;

namespace {

std::string LanguageName(Language language) { return Lower(sr::EnumToString(language)->ToUtf8()); }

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

}  // namespace Game
