#include "Game/Menus/ToggleGroup.h"

#include "Game/Framework/Names.h"
#include "Game/Menus/SmallUiBehaviours.h"
#include "Platform/ScriptRuntime/StringBuilder.h"

namespace Game {

using OrvanEngine::GameObject;

void ToggleGroup::Awake() {
    if (items == nullptr) items = ToggleList::New();
    else items->Clear();
    clickHandler = Panelkit::UIEventListener::VoidDelegate::FromMethod(sr::Ref<ToggleGroup>(this),
                                                                       &ToggleGroup::OnItemClicked);
    for (const sr::Ref<ChildToggle>& item : *GetComponentsInChildren<ChildToggle>(true)) {
        items->Add(item);
        const sr::Ref<Panelkit::UIEventListener> listener = Panelkit::UIEventListener::GetOrAdd(item->get_gameObject());
        listener->onClick = sr::Combine(listener->onClick, clickHandler);
    }
}

void ToggleGroup::OnDestroy() {
    for (const sr::Ref<ChildToggle>& item : *items) {
        if (item == nullptr) continue;
        const sr::Ref<Panelkit::UIEventListener> listener = item->GetComponent<Panelkit::UIEventListener>();
        if (listener != nullptr) listener->onClick = sr::Remove(listener->onClick, clickHandler);
    }
}

void ToggleGroup::OnItemClicked(sr::Ref<GameObject> clicked) {
    for (const sr::Ref<ChildToggle>& item : *items) {
        if (item->get_gameObject() == clicked) item->Toggle();
        else if (!allowMany) item->Hide();
    }
}

sr::Ref<System::String> ToggleGroup::GetSelection() const {
    const sr::Ref<System::Text::StringBuilder> result = sr::New<System::Text::StringBuilder>();
    bool found = false;
    for (const sr::Ref<ChildToggle>& item : *items) {
        if (found && !allowMany) break;
        if (!item->IsShown()) continue;
        result->Append(item->get_Value());
        result->Append(sr::Str(Names::ToggleSeparator));
        found = true;
    }
    if (result->get_Length() == 0) return sr::Str(Names::ToggleNothingSelected);
    return result->ToString()->TrimEnd(u'|');
}

}  // namespace Game
