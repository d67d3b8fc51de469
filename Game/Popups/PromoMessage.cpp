#include "Game/Popups/PromoMessage.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Popups/GiftMessageParts.h"
#include "Game/Popups/GiftMessageScreen.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveData.h"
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

}  // namespace Game
