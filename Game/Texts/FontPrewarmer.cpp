#include "Game/Texts/FontPrewarmer.h"

#include <string>

#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Progress/Mission.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace FPN = FontPrewarmNames;

FontPrewarmer::FontPrewarmer() : entries(EntryArray::New(0)), labels(LabelList::New()) {}

void FontPrewarmer::Awake() {
    Instance = sr::Ref<FontPrewarmer>(this);
    if (requestFont != nullptr)
        requestFont->RequestCharactersInTexture(sr::Str(FPN::RequestedText), FPN::RequestedSize,
                                                OrvanEngine::FontStyle::Normal);
}

void FontPrewarmer::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void FontPrewarmer::Refresh() {
    if (Instance != nullptr) Instance->Rebuild();
}

void FontPrewarmer::EnsureRoot() {
    if (root != nullptr) return;
    root = OrvanEngine::GameObject::Create(sr::Str(FPN::RootName));
    root->set_layer(get_gameObject()->get_layer());
    root->get_transform()->set_parent(get_transform()->GetChild(0));
}

void FontPrewarmer::Rebuild() {
    EnsureRoot();
    if (entries == nullptr || labels == nullptr || root == nullptr) return;
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (table == nullptr) return;
    for (int32_t i = 0; i < entries->Length(); ++i) {
        const sr::Ref<FontPrewarmEntry> entry = (*entries)[i];
        const bool hasKey = entry->key != nullptr && entry->key->get_Length() > 0;
        const bool hasText = entry->text != nullptr && entry->text->get_Length() > 0;
        if (!hasKey && !hasText) continue;
        while (labels->get_Count() <= i) AddLabel();
        const sr::Ref<Panelkit::UILabel> label = (*labels)[i];
        label->set_fontSize(entry->fontSize);
        if (hasKey) {
            const sr::Ref<System::String> localized = table->GetText(entry->key);
            if (localized != nullptr && localized->get_Length() > 0) label->set_text(localized);
        }
        if (hasText) label->set_text(entry->text);
    }
    FillMissionLabels();
    Invoke(sr::Str("Cleanup"), FPN::LabelLifetime);
}

void FontPrewarmer::FillMissionLabels() {
    if (Localization::get_StringTable() == nullptr) return;
    for (int32_t slot = 0; slot < 3; ++slot) {
        const sr::Ref<Mission> mission = MissionManager::GetActiveMission(slot);
        if (mission == nullptr) continue;
        const sr::Ref<Panelkit::UILabel> label = AddLabel();
        label->set_fontSize(FPN::MissionFontSize);
        label->set_text(MissionText::GetDescription(mission, label));
    }
}

sr::Ref<Panelkit::UILabel> FontPrewarmer::AddLabel() {
    const auto owner = OrvanEngine::GameObject::Create(
        sr::Str(std::string(FPN::LabelPrefix) + std::to_string(labels->get_Count())));
    owner->set_layer(root->get_layer());
    owner->get_transform()->set_parent(root->get_transform());
    owner->get_transform()->set_localPosition(OrvanEngine::Vector3(0, -20000, 0));
    const auto label = owner->AddComponent<Panelkit::UILabel>();
    labels->Add(label);
    if (labelFont != nullptr) label->set_dynamicFont(labelFont);
    label->set_overflow(Panelkit::UILabel::kResizeFreely);
    return label;
}

void FontPrewarmer::Cleanup() {
    if (root != nullptr) OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(root));
    root = nullptr;
    labels->Clear();
}

}  // namespace Game
