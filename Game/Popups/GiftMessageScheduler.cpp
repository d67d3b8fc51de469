#include "Game/Popups/GiftMessageScheduler.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Popups/GiftMessageParts.h"
#include "Game/Popups/GiftMessageScreen.h"
#include "Game/Popups/GiftMessages.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using GiftMessageParts::ReadEntries;

using StringRef = sr::Ref<System::String>;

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

}  // namespace Game
