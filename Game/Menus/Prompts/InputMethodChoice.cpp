#include "Game/Menus/Prompts/InputMethodChoice.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Input.h"

namespace Game {

void InputMethodChoice::Awake() {
    if (instance == nullptr) instance = sr::Ref<InputMethodChoice>(this);
    // Its pop-up trigger opens it on the first menu of a new player.
    PopupCallbacks::Register(get_gameObject(), PromptNames::InputChoiceDueCall, &InputMethodChoice::InputChoiceDue);
    PopupCallbacks::Register(get_gameObject(), PromptNames::OpenInputChoiceCall, [this] {
        Open();
        return true;
    });
}

void InputMethodChoice::OnDestroy() {
    GiveBackTime();
    PopupCallbacks::Unregister(get_gameObject());
}

bool InputMethodChoice::InputChoiceDue() { return TrackTutorial::get_IsInPlay(); }

void InputMethodChoice::Open() {
    EventBus::Send<Events::InputChoiceOpened>();
    TimeScaleControl::SetFactor2(0.f);
    isOpen = true;
    UpdateTexts();
    OpenMenuScreen(PromptNames::InputChoiceScreen);
    keyWatch = StartCoroutine(WatchKeys());
}

void InputMethodChoice::UpdateTexts() {
    const sr::Ref<InputChoiceOption> option = firstSelected ? firstOption : secondOption;
    if (option != nullptr) {
        if (titleLabel != nullptr) titleLabel->SetKeyAndShow(option->titleKey);
        if (textLabel != nullptr) textLabel->SetKeyAndShow(option->textKey);
    }
    if (secondOption == nullptr) return;
    Panelkit::PanelkitTools::SetActive(secondOption->marker, !firstSelected);
    if (firstOption != nullptr) Panelkit::PanelkitTools::SetActive(firstOption->marker, firstSelected);
}

sr::Coro InputMethodChoice::WatchKeys() {
    for (;;) {
        if (OrvanEngine::Input::GetKeyDown(kSpaceKey)) {
            keyWatch = nullptr;  // ends here, not stopped from inside
            ChooseKeyboard();
            co_return;
        }
        co_yield nullptr;
    }
}

void InputMethodChoice::Confirm() {
    if (firstSelected)
        ChooseTouchVariant0();
    else
        ChooseTouchVariant2();
}

void InputMethodChoice::ChooseTouchVariant2() { Choose(2); }
void InputMethodChoice::ChooseTouchVariant0() { Choose(0); }
void InputMethodChoice::ChooseKeyboard() { Choose(1); }

void InputMethodChoice::Choose(int32_t method) {
    TrackTutorial::inputMethod = method;
    Close();
}

void InputMethodChoice::Close() {
    EventBus::Send<Events::InputChoiceClosed>();
    if (MenuScreenManager::get_Exists()) MenuScreenManager::CloseScreen();
    if (keyWatch != nullptr) StopCoroutine(keyWatch);
    keyWatch = nullptr;
    TimeScaleControl::SetFactor2(1.f);
    isOpen = false;
}

void InputMethodChoice::GiveBackTime() {
    if (!isOpen) return;
    isOpen = false;
    EventBus::Send<Events::InputChoiceClosed>();
    TimeScaleControl::SetFactor2(1.f);
}

}  // namespace Game
