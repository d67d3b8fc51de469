#include "Game/Popups/MenuRows.h"

#include <string>

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Panels/PanelText.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"

namespace Game {

MenuRows::StringRef MenuRows::Text(const StringRef& key) {
    if (key.get() == nullptr) return sr::Str("");
    return PanelText::Get(key);
}

MenuRows::StringRef MenuRows::FormatText(const StringRef& text, std::initializer_list<ObjectRef> arguments) {
    if (text.get() == nullptr || arguments.size() == 0) return text;
    auto args = sr::Array<ObjectRef>::New(static_cast<int32_t>(arguments.size()));
    int32_t i = 0;
    for (const ObjectRef& argument : arguments) (*args)[i++] = argument;
    try {
        return System::String::Format(text, args);
    } catch (const sr::ScriptError&) {
        OrvanEngine::Debug::LogWarning(sr::Str("MenuRows: \"" + text->ToUtf8() + "\" is no format for its values"));
        return text;
    }
}

bool MenuRows::IsTableLoaded() {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    return table != nullptr && table->get_Tables() != nullptr && table->get_Tables()->get_Count() > 0;
}

sr::Ref<AnimatedPanel> MenuRows::OpenScreen(std::string_view name) {
    return MenuScreenManager::get_Exists() ? MenuScreenManager::FindScreen(sr::Str(name)) : nullptr;
}

MenuRows::StringRef MenuRows::NameOf(const ItemRef& item) { return Text(item->titleKey); }

MenuRows::StringRef MenuRows::ContentNameOf(const ItemRef& item) {
    if (item->kind == StoreItemKind::Flag && !System::String::IsNullOrEmpty(item->altTitleKey))
        return Text(item->altTitleKey);
    return Text(item->titleKey);
}

MenuRows::StringRef MenuRows::ContentLine(const ItemRef& content, const ItemRef& pack) {
    return sr::Str(ContentNameOf(content)->ToUtf8() + std::string(RewardNames::ContentNameSeparator) +
                   std::string(RewardNames::PackNamePrefix) + NameOf(pack)->ToUtf8() +
                   std::string(RewardNames::PackNameSuffix));
}

sr::Ref<Panelkit::UILabel> MenuRows::FirstLabel(const GameObjectRef& object, bool includeInactive) {
    if (object == nullptr) return nullptr;
    const auto found = object->GetComponentsInChildren<Panelkit::UILabel>(includeInactive);
    return found->Length() > 0 ? (*found)[0] : nullptr;
}

sr::Ref<Panelkit::UITexture> MenuRows::FirstTexture(const GameObjectRef& object, bool includeInactive) {
    if (object == nullptr) return nullptr;
    const auto found = object->GetComponentsInChildren<Panelkit::UITexture>(includeInactive);
    return found->Length() > 0 ? (*found)[0] : nullptr;
}

void MenuRows::ShowPicture(const sr::Ref<Panelkit::UITexture>& texture, const ItemRef& item) {
    if (texture == nullptr || item.get() == nullptr) return;
    texture->set_mainTexture(Store::FindResourceForItem(item));
}

void MenuRows::SetText(const sr::Ref<Panelkit::UILabel>& label, const StringRef& text) {
    if (label != nullptr) label->set_text(text.get() != nullptr ? text : sr::Str(""));
}

void MenuRows::SetActive(const GameObjectRef& object, bool active) {
    if (object != nullptr) Panelkit::PanelkitTools::SetActive(object, active);
}

void MenuRows::ClearRows(const sr::Ref<Panelkit::UIGrid>& grid) {
    if (grid == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> transform = grid->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(transform->GetChild(i)->get_gameObject()));
    transform->DetachChildren();
}

MenuRows::GameObjectRef MenuRows::AddRow(const sr::Ref<Panelkit::UIGrid>& grid, const GameObjectRef& prefab,
                                         int32_t index, const ItemRef& item) {
    const GameObjectRef row = Panelkit::PanelkitTools::AddChild(grid->get_gameObject(), prefab);
    if (row != nullptr) row->set_name(RowName(index, item));
    return row;
}

MenuRows::StringRef MenuRows::RowName(int32_t index, const ItemRef& item) {
    const StringRef number = System::Int32::ToString(index, RewardNames::RowIndexFormat);
    const StringRef kind = item.get() != nullptr ? sr::EnumToString(item->kind) : sr::Str("");
    return FormatText(sr::Str(RewardNames::RowNameFormat), {number, kind});
}

void MenuRows::Relayout(const sr::Ref<Panelkit::UIGrid>& grid, const sr::Ref<Panelkit::UIScrollView>& scrollView) {
    if (grid != nullptr) grid->Reposition();
    if (scrollView != nullptr) scrollView->ResetPosition();
}

MenuRows::StringRef MenuRows::TrimSeparators(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '|') trimmed.pop_back();
    return sr::Str(trimmed);
}

}  // namespace Game
