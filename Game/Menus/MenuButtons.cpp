#include "Game/Menus/MenuButtons.h"

#include "Game/Menus/MenuNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::SendMessageOptions;

namespace {

template<class T>
sr::Ref<GameObject> SingletonObject() {
    const auto instance = T::get_Instance();
    return instance != nullptr ? instance->get_gameObject() : nullptr;
}

}  // namespace

void SingletonMessageButton::OnClick() {
    const auto target = TargetObject();
    if (target == nullptr || MethodName.get() == nullptr || MethodName->get_Length() == 0) return;
    target->SendMessage(MethodName, sr::Ref<System::Object>(get_gameObject()), SendMessageOptions::NoReceiverRequired);
}

sr::Ref<GameObject> ScreenManagerButton::TargetObject() const { return SingletonObject<MenuScreenManager>(); }

sr::Ref<GameObject> MenuActionsButton::TargetObject() const { return SingletonObject<MenuActions>(); }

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
