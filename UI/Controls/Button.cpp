#include "UI/Controls/Button.h"

#include "ScriptAPI/Time.h"

namespace OrvanEngine::UI {

void Button::Construct() {
    m_OnClick = sr::New<ButtonClickEvent>();
    Selectable::Construct();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(const sr::Ref<UIEventData>&) {
    Press();
    // The listeners may have switched the button off.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

sr::Coro Button::OnFinishSubmit() {
    const float fadeTime = get_colors().get_fadeDuration();
    float elapsed = 0;
    while (elapsed < fadeTime) {
        elapsed += Time::get_unscaledDeltaTime();
        co_yield nullptr;
    }
    DoStateTransition(get_currentSelectionState(), false);
}

}  // namespace OrvanEngine::UI
