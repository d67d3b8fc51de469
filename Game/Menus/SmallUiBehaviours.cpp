#include "Game/Menus/SmallUiBehaviours.h"

#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/StringBuilder.h"

namespace Game {

using OrvanEngine::GameObject;

void FixedTextLabel::Start() {
    const sr::Ref<Panelkit::UILabel> label = GetComponent<Panelkit::UILabel>();
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (label == nullptr || table == nullptr) return;
    label->set_text(table->GetText(sr::Str(Names::FixedLabelKey)));
}

void ValueLabel::Start() {
    EventBus::Listen<Events::CameraModeChanged>(sr::Ref<System::Object>(this));
    if (const sr::Ref<CameraDirectorSwitcher> manager = CameraDirectorSwitcher::get_Instance(); manager != nullptr)
        Show(static_cast<int32_t>(manager->get_CurrentMode()));
}

void ValueLabel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void ValueLabel::Show(int32_t mode) {
    if (label == nullptr) return;
    label->set_text(System::String::Concat(sr::Str(Names::ValueLabelPrefix), sr::EnumToString(DirectorMode(mode)),
                                           sr::Str(Names::ValueLabelSuffix)));
}

void ChildToggle::Awake() {
    if (target == nullptr)
        if (const sr::Ref<OrvanEngine::Transform> child = get_transform()->Find(sr::Str(Names::ToggleChildName));
            child != nullptr)
            target = child->get_gameObject();
    Hide();
}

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

bool StatSwitch::IsFlagSet() {
    const sr::Ref<sr::Array<int32_t>>& ints = PlayerStats::get_Data().ints;
    return ints != nullptr && ints->Length() > Stats::FirstTimeFlag && (*ints)[Stats::FirstTimeFlag] == 1;
}

void StatSwitch::Refresh() {
    const bool on = IsFlagSet();
    if (offLook != nullptr) offLook->SetActive(!on);
    if (onLook != nullptr) onLook->SetActive(on);
    isOn = on;
}

}  // namespace Game
