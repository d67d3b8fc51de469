#include "Game/Menus/MenuPanelActions.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/InfoPageScreen.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace Game {

namespace {

sr::Ref<AnimatedPanel> OpenScreen(std::string_view name) { return MenuScreenManager::FindScreen(sr::Str(name)); }

// The instance the call needs; NullReferenceException without it.
template<class T>
const sr::Ref<T>& Needed(const sr::Ref<T>& instance) {
    if (instance == nullptr) throw sr::Error<System::NullReferenceException>();
    return instance;
}

}  // namespace

sr::Ref<AnimatedPanel> MenuPanelActions::OpenLinkedPanel(const sr::Ref<OrvanEngine::GameObject>& target) {
    if (target == nullptr) return nullptr;
    const sr::Ref<LinkedPanel> link = target->GetComponent<LinkedPanel>();
    if (link == nullptr || link->panel == nullptr) return nullptr;
    return MenuScreenManager::ShowScreen(link->panel);
}

// The home's screen buttons open their screens in the menu only: a touch
// that lands as a run starts (the play press of the same frame has asked
// for it) or during the run opens nothing, so no screen covers a run.
bool MenuPanelActions::HomeScreensMayOpen() {
    if (GameFlowManager::get_Exists() && (GameFlowManager::get_CurrentState() != GameFlowState::Menu ||
                                          GameFlowManager::get_RequestedState() != GameFlowState::Menu))
        return false;
    const sr::Ref<MenuActions> actions = MenuActions::get_Instance();
    return actions == nullptr || !actions->Starting;
}

void LinkedPanel::OnClick() {
    if (!MenuPanelActions::HomeScreensMayOpen()) return;
    const sr::Ref<AnimatedPanel> shown = MenuPanelActions::OpenLinkedPanel(get_gameObject());
    // The page goes on the screen as it opens (it shows the page a frame
    // after it is enabled), as the info page shortcut hands it over.
    if (page < 0 || shown == nullptr || shown->get_PanelObject() == nullptr) return;
    if (const sr::Ref<InfoPageScreen> screen = shown->get_PanelObject()->GetComponent<InfoPageScreen>(); screen != nullptr)
        screen->PushPage(page);
}

void MenuPanelActions::ClosePanel() { MenuScreenManager::CloseScreen(); }

void MenuPanelActions::Toggle() {
    if (switchOn) HudSlotState::refreshPending = true;
    switchOn = !switchOn;
}

bool OfferShortcut::CanShowOffer() { return OfferScheduler::CanShowOffer(); }

bool OfferShortcut::ShowOffer() {
    OfferScheduler::ShowNextOffer();
    return true;
}

void OfferShortcut::Awake() {
    PopupCallbacks::Register(get_gameObject(), MenuNames::CanShowOfferCall, &OfferShortcut::CanShowOffer);
    PopupCallbacks::Register(get_gameObject(), MenuNames::ShowOfferCall, &OfferShortcut::ShowOffer);
}

void OfferShortcut::OnDestroy() { PopupCallbacks::Unregister(get_gameObject()); }

sr::Ref<AnimatedPanel> SimpleScreenShortcut::Open() { return OpenScreen(MenuNames::SimpleShortcutScreenName); }

bool FeatureShortcut::IsAvailable() { return FeatureAvailability::IsAvailable(); }

bool FeatureShortcut::Open() {
    OpenScreen(MenuNames::FeatureScreenName);
    return true;
}

bool UpdateNoticeShortcut::Open() {
    OpenScreen(MenuNames::UpdateNoticeScreenName);
    return true;
}

void UpdateNoticeShortcut::OpenStorePage() { Needed(UpdateNotice::instance)->OpenStorePage(); }

void UpdateNoticeShortcut::Dismiss() { Needed(UpdateNotice::instance); }

sr::Ref<AnimatedPanel> CharacterPreviewShortcut::Open(int32_t) { return OpenScreen(MenuNames::CharacterPreviewScreen); }

sr::Ref<StoreItem> CharacterPreviewShortcut::GetPreviewOffer() { return Needed(MenuContext::instance)->GetPreviewOffer(); }

void CharacterPreviewPanel::Update() {
    const int32_t character = MenuContext::instance != nullptr ? MenuContext::instance->previewCharacter : -1;
    if (character < 0 || character == shown) return;
    shown = character;
    if (portrait != nullptr) portrait->set_spriteName(CharacterSelection::SpriteNameOf(character));
    if (nameObject != nullptr) LocalizedLabel::SetKeyOn(nameObject, CharacterSelection::NameKeyOf(character));
}

}  // namespace Game
