#include "Kits/Panelkit/Controls/UIEventListener.h"

namespace Panelkit {

sr::Ref<UIEventListener> UIEventListener::GetOrAdd(const sr::Ref<OrvanEngine::GameObject>& go) {
    if (go == nullptr) return nullptr;
    sr::Ref<UIEventListener> listener = go->GetComponent<UIEventListener>();
    if (listener == nullptr) listener = go->AddComponent<UIEventListener>();
    return listener;
}

void UIEventListener::Trigger() {
    if (!get_enabled() || onClick.get() == nullptr) return;
    // The handlers of now: one that adds or removes handlers changes the next click.
    const sr::Ref<VoidDelegate> handlers = onClick;
    handlers->Invoke(get_gameObject());
}

}  // namespace Panelkit
