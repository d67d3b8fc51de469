#include "Game/Menus/SmallUiBehaviours.h"

#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/StringBuilder.h"

namespace Game {

void FixedTextLabel::Start() {
    const sr::Ref<Panelkit::UILabel> label = GetComponent<Panelkit::UILabel>();
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (label == nullptr || table == nullptr) return;
    label->set_text(Localization::ShownText(sr::Str(Names::FixedLabelKey), label->get_text()));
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
