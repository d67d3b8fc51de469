#include "Game/Menus/MenuButtons.h"

#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::SendMessageOptions;

void SingletonMessageButton::SendTo(const sr::Ref<GameObject>& target, const sr::Ref<System::String>& method,
                                    const sr::Ref<GameObject>& sender) {
    if (target == nullptr || method.get() == nullptr || method->get_Length() == 0) return;
    target->SendMessage(method, sr::Ref<System::Object>(sender), SendMessageOptions::NoReceiverRequired);
}

void SingletonMessageButton::OnClick() { SendTo(TargetObject(), MethodName, get_gameObject()); }

sr::Ref<GameObject> ScreenManagerButton::TargetObject() const { return SingletonObject<MenuScreenManager>(); }

sr::Ref<GameObject> MenuActionsButton::TargetObject() const { return SingletonObject<MenuActions>(); }

void MenuActionsValueButton::OnClick() {
    const auto target = SingletonMessageButton::SingletonObject<MenuActions>();
    if (target == nullptr || MethodName.get() == nullptr || MethodName->get_Length() == 0) return;
    const sr::Ref<System::Object> value = AsSwitch ? sr::Box(Value != 0) : sr::Box(Value);
    target->SendMessage(MethodName, value, SendMessageOptions::NoReceiverRequired);
}

// One session service a scene: the first found.
sr::Ref<GameObject> ServiceButtonA::TargetObject() const {
    const auto service = OrvanEngine::Object::FindObjectOfType<SessionInfo>();
    return service != nullptr ? service->get_gameObject() : nullptr;
}

sr::Ref<GameObject> ServiceButtonB::TargetObject() const {
    return StoreOfferPrompt::Instance != nullptr ? StoreOfferPrompt::Instance->get_gameObject() : nullptr;
}

void DelayedTriggerButton::OnClick() {
    if (Button != nullptr) Button->set_Blocked(true);
    StartCoroutine(CountDown());
}

void DelayedTriggerButton::Unblock() {
    if (Button != nullptr) Button->set_Blocked(false);
}

sr::Coro DelayedTriggerButton::CountDown() {
    while (Elapsed < Delay) {
        co_yield nullptr;
        Elapsed += UnscaledTime::get_DeltaTime();
    }
    if (Target != nullptr) Target->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
}

}  // namespace Game
