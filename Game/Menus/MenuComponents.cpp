#include "Game/Menus/MenuComponents.h"

#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/StringBuilder.h"
#include "ScriptAPI/Time.h"

namespace Game {

int32_t IndexTag::IndexOf(const sr::Ref<OrvanEngine::GameObject>& clicked) {
    const sr::Ref<IndexTag> tag = clicked != nullptr ? clicked->GetComponent<IndexTag>() : nullptr;
    return tag != nullptr ? tag->Index : 0;
}

void RockingRotation::Update() {
    const float dt = useRealTime ? UnscaledTime::get_DeltaTime() : OrvanEngine::Time::get_deltaTime();
    phase += dt * speed;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_localRotation(baseRotation);
    transform->Rotate(0.f, 0.f, std::sin(phase) * amplitude);
}

sr::Coro HideAfterFrame::Start() {
    if (!hideImmediately) co_yield nullptr;
    get_gameObject()->SetActive(false);
}

void KindSelectedObjects::Start() {
    if (defaultObject != nullptr) defaultObject->SetActive(true);
    if (entries.get() == nullptr) return;
    for (const sr::Ref<KindObjects>& entry : *entries) {
        if (entry.get() == nullptr || entry->kind != kSelectedKind) continue;
        if (defaultObject != nullptr) defaultObject->SetActive(false);
        if (entry->objects.get() == nullptr) continue;
        for (const sr::Ref<OrvanEngine::GameObject>& object : *entry->objects) object->SetActive(true);
    }
}

void LabelFontSwapper::Update() {
    if (!applyPending) return;
    applyPending = false;
    if (font == nullptr) return;
    for (const sr::Ref<Panelkit::UILabel>& label : *OrvanEngine::Object::FindObjectsOfType<Panelkit::UILabel>())
        label->set_font(font);
}

sr::Ref<System::String> VersionLabel::Text() {
    const sr::Ref<System::String> prefix = Localization::ShownText(sr::Str(MenuNames::VersionLabelPrefixKey), sr::Str(""));
    return prefix + sr::Str(Names::ApplicationVersion);
}

void VersionLabel::Start() {
    OrvanEngine::Object::DontDestroyOnLoad(get_gameObject());
    if (const sr::Ref<Panelkit::UILabel> label = get_gameObject()->GetComponent<Panelkit::UILabel>(); label != nullptr)
        label->set_text(Text());
}

}  // namespace Game
