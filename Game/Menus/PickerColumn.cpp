#include "Game/Menus/PickerColumn.h"

#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/UICallback.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

namespace {

constexpr std::string_view kUpdateSelection = "UpdateSelection";

// The first label in the item's children, inactive ones too.
sr::Ref<Panelkit::UILabel> FirstLabel(const sr::Ref<GameObject>& item) {
    const sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>> labels = item->GetComponentsInChildren<Panelkit::UILabel>(true);
    return labels->Length() > 0 ? (*labels)[0] : nullptr;
}

sr::Ref<Panelkit::UIScrollView> ScrollViewOf(const sr::Ref<Panelkit::UIGrid>& grid) {
    return Panelkit::PanelkitTools::FindInParents<Panelkit::UIScrollView>(grid->get_transform());
}

}  // namespace

PickerColumn::PickerColumn() : items(TextList::New()), placeholderKey(sr::Str(Names::PickerPlaceholder)) {}

void PickerColumn::OnEnable() {
    if (centerOnChild != nullptr) {
        if (centerOnChild->onFinished == nullptr) centerOnChild->onFinished = Panelkit::UICallback::List::New();
        centerOnChild->onFinished->Add(Panelkit::UICallback::Make(sr::Ref<OrvanEngine::ScriptBehaviour>(this),
                                                                  sr::Str(kUpdateSelection)));
    }
    Refresh();
}

void PickerColumn::OnDisable() {
    if (centerOnChild != nullptr && centerOnChild->onFinished != nullptr) {
        const sr::Ref<Panelkit::UICallback::List>& callbacks = centerOnChild->onFinished;
        for (int32_t i = callbacks->Count() - 1; i >= 0; --i) {
            const sr::Ref<Panelkit::UICallback>& callback = (*callbacks)[i];
            if (callback->target.get() == this && System::String::Equals(callback->method, sr::Str(kUpdateSelection), System::StringComparison::Ordinal))
                callbacks->RemoveAt(i);
        }
    }
    selectedItem = nullptr;
    Clear();
    StopAllCoroutines();
}

void PickerColumn::Refresh() {
    if (source == 2) {
        items = TextList::New();
        for (int32_t n = rangeMin; n <= rangeMax; ++n) items->Add(System::Int32::ToString(n));
        placeholderAdded = false;
    }
    if (itemTemplate != nullptr && items != nullptr && items->Count() > 0) Build(items, itemTemplate);
}

void PickerColumn::Build(const sr::Ref<TextList>& list, const GameObjectRef& templateObject) {
    Clear();
    if (list == nullptr || list->Count() == 0 || grid == nullptr || emptyIndicator == nullptr) return;
    if (hasPlaceholder && !placeholderAdded) {
        if (order == 1) list->Add(placeholderKey);
        else list->Insert(0, placeholderKey);
        placeholderAdded = true;
    }
    int32_t n = order == 1 ? list->Count() - 1 : 0;
    float width = 0.f;
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    for (const StringRef& entry : *list) {
        const GameObjectRef copy = Panelkit::PanelkitTools::AddChild(grid->get_gameObject(), templateObject);
        if (const sr::Ref<OrvanEngine::BoxCollider> box = copy->GetComponent<OrvanEngine::BoxCollider>(); box != nullptr) {
            width = box->get_size().x;
            Destroy(sr::Ref<OrvanEngine::Object>(box));
        }
        const sr::Ref<Panelkit::UILabel> label = FirstLabel(copy);
        if (label != nullptr && !System::String::IsNullOrEmpty(entry)) {
            const bool localized = source == 1 && entry != placeholderKey && table != nullptr;
            label->set_text(localized ? Localization::ShownText(entry, label->get_text()) : entry);
        }
        copy->set_name(System::String::Concat(System::Int32::ToString(n, Names::PickerItemNumberFormat),
                                              sr::Str(Names::PickerItemNameSeparator), entry));
        n += order == 1 ? -1 : 1;
    }
    grid->set_sorted(true);
    grid->Reposition();
    emptyIndicator->SetActive(false);
    sr::Ref<OrvanEngine::BoxCollider> area = grid->GetComponent<OrvanEngine::BoxCollider>();
    if (area == nullptr) area = grid->get_gameObject()->AddComponent<OrvanEngine::BoxCollider>();
    const float cell = grid->get_cellHeight();
    const float count = static_cast<float>(list->Count());
    area->set_size(Vector3(width, cell * count, 1));
    area->set_center(Vector3(0, (cell - cell * count) * 0.5f, 0));
    if (centerOnChild != nullptr && grid->get_transform()->get_childCount() > 0) {
        if (const sr::Ref<Panelkit::UIScrollView> view = ScrollViewOf(grid); view != nullptr) view->ResetPosition();
        UpdateSelection();
        StartCoroutine(CenterFirstNextFrame(grid->get_transform()->GetChild(0)));
    }
}

sr::Coro PickerColumn::CenterFirstNextFrame(sr::Ref<Transform> first) {
    co_yield nullptr;
    centerOnChild->CenterOn(first);
}

void PickerColumn::Clear() {
    if (grid == nullptr) return;
    const sr::Ref<Transform> holder = grid->get_transform();
    const sr::Ref<Transform> parent = holder->get_parent();
    const sr::Ref<Transform> grandparent = parent != nullptr ? parent->get_parent() : nullptr;
    for (int32_t i = holder->get_childCount() - 1; i >= 0; --i) {
        const sr::Ref<Transform> child = holder->GetChild(i);
        child->set_parent(grandparent);
        Destroy(sr::Ref<OrvanEngine::Object>(child->get_gameObject()));
    }
}

void PickerColumn::UpdateSelection() {
    selectedItem = centerOnChild != nullptr ? centerOnChild->get_centeredObject() : nullptr;
}

PickerColumn::StringRef PickerColumn::LabelText(const GameObjectRef& item) {
    if (item == nullptr) return System::String::Empty();
    const sr::Ref<Panelkit::UILabel> label = FirstLabel(item);
    if (label == nullptr || label->get_text() == nullptr) return System::String::Empty();
    return label->get_text();
}

PickerColumn::StringRef PickerColumn::GetSelectedText() {
    UpdateSelection();
    return LabelText(selectedItem);
}

int32_t PickerColumn::GetSelectedIndex(bool skipPlaceholder) {
    UpdateSelection();
    if (selectedItem == nullptr || grid == nullptr) return -1;
    const sr::Ref<Transform> holder = grid->get_transform();
    for (int32_t i = 0; i < holder->get_childCount(); ++i)
        if (holder->GetChild(i)->get_gameObject() == selectedItem)
            return skipPlaceholder && hasPlaceholder && order == 0 ? i - 1 : i;
    return -1;
}

bool PickerColumn::IsPlaceholderSelected() { return hasPlaceholder && GetSelectedText() == placeholderKey; }

void PickerColumn::SetAllItemsActive(bool active) {
    if (grid == nullptr) return;
    const sr::Ref<Transform> holder = grid->get_transform();
    for (int32_t i = 0; i < holder->get_childCount(); ++i) {
        const GameObjectRef item = holder->GetChild(i)->get_gameObject();
        if (item->get_activeSelf() != active) item->SetActive(active);
    }
}

PickerColumn::GameObjectRef PickerColumn::FindItem(const StringRef& text) {
    if (grid == nullptr) return nullptr;
    const sr::Ref<Transform> holder = grid->get_transform();
    for (int32_t i = 0; i < holder->get_childCount(); ++i) {
        const GameObjectRef item = holder->GetChild(i)->get_gameObject();
        if (System::String::Equals(LabelText(item), text, System::StringComparison::Ordinal)) return item;
    }
    return nullptr;
}

PickerColumn::GameObjectRef PickerColumn::GetItem(int32_t index) {
    if (grid == nullptr || index < 0 || index >= grid->get_transform()->get_childCount()) return nullptr;
    return grid->get_transform()->GetChild(index)->get_gameObject();
}

void PickerColumn::Relayout() {
    if (grid == nullptr) return;
    grid->Reposition();
    const GameObjectRef centred = centerOnChild != nullptr ? centerOnChild->get_centeredObject() : nullptr;
    if (centred == nullptr || !centred->get_activeInHierarchy())
        if (const sr::Ref<Panelkit::UIScrollView> view = ScrollViewOf(grid); view != nullptr) view->ResetPosition();
}

}  // namespace Game
