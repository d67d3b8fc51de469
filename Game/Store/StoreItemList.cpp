#include "Game/Store/StoreItemList.h"

#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreBadge.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

// The first T on the object, below it (inactive ones too), then on its ancestors.
template<class T>
sr::Ref<T> FindAround(const sr::Ref<OrvanEngine::GameObject>& object) {
    if (const auto own = object->GetComponent<T>(); own != nullptr) return own;
    const auto below = object->GetComponentsInChildren<T>(true);
    if (below.get() != nullptr && below->Length() > 0) return (*below)[0];
    for (auto parent = object->get_transform()->get_parent(); parent != nullptr; parent = parent->get_parent())
        if (const auto found = parent->get_gameObject()->GetComponent<T>(); found != nullptr) return found;
    return nullptr;
}

bool IsVariant(const Store::VariantMap& variants, const sr::Ref<System::String>& id) {
    for (const auto& [key, value] : variants.Pairs())
        if (value == id) return true;
    return false;
}

}  // namespace

sr::Ref<StoreItemList::ItemList> StoreItemList::GetItemsForCategory(int32_t category) {
    auto result = ItemList::New();
    for (const sr::Ref<StoreItem>& item : Store::get_Items())
        if (item.get() != nullptr && item->category == category) result->Add(item);
    if (category == kCharacterCategory)
        result->RemoveAll([](const sr::Ref<StoreItem>& item) {
            return item->character != CharacterSelection::get_CurrentCharacter();
        });
    if (category == kSpecialCategory)
        result->RemoveAll([](const sr::Ref<StoreItem>& item) {
            const bool lowEndOnly = DeviceQuality::IsLowEndDevice() &&
                                    sr::ToLowerInvariant(item->id.get()) == StoreNames::LowEndExcludedItemId;
            return lowEndOnly || FeatureRestrictions::IsFeatureBlocked(item->featureId);
        });
    return result;
}

sr::Ref<StoreItem> StoreItemList::FindItemOfRow(const sr::Ref<Panelkit::UIButton>& button) const {
    if (rows.get() == nullptr) return nullptr;
    for (const auto& row : *rows)
        if (row->button.get() == button.get()) return row->item;
    return nullptr;
}

sr::Ref<Panelkit::UIButton> StoreItemList::FindRowOf(const sr::Ref<StoreItem>& item) const {
    if (rows.get() == nullptr) return nullptr;
    for (const auto& row : *rows)
        if (row->item.get() == item.get()) return row->button;
    return nullptr;
}

void StoreItemList::Awake() {
    EventBus::Listen<Events::FeatureRestrictionsChanged>(ObjectRef(this));
}

void StoreItemList::OnDestroy() { EventBus::RemoveAllListeners(ObjectRef(this)); }

void StoreItemList::Init() {
    building = true;
    grid = FindAround<Panelkit::UIGrid>(get_gameObject());
    scrollView = FindAround<Panelkit::UIScrollView>(get_gameObject());
    const ObjectRef self(this);
    for (EventId name : {Events::StorePurchaseStarted, Events::StorePurchaseCompleted,
                         Events::StoreItemsChanged, Events::VideoAvailabilityChanged,
                         Events::SavedStateUpdated, Events::ItemAwarded})
        EventBus::Listen(name, self);
    Build();
}

void StoreItemList::Build() {
    ResetScroll();
    rows = RowList::New();
    Fill(GetItemsForCategory(category), rowPrefab);
}

void StoreItemList::Clear() {
    if (rows.get() != nullptr) rows->Clear();
    const auto transform = get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(transform->GetChild(i)->get_gameObject()));
    transform->DetachChildren();
}

void StoreItemList::Fill(const sr::Ref<ItemList>& items, const sr::Ref<OrvanEngine::GameObject>& prefab) {
    Clear();
    if (items->get_Count() == 0 || prefab == nullptr) return;
    for (const sr::Ref<StoreItem>& item : *items) {
        const auto object = Panelkit::PanelkitTools::AddChild(get_gameObject(), prefab);
        object->set_name(sr::Str("Row " + std::to_string(rowCounter) + " ") + sr::EnumToString(item->kind));
        ++rowCounter;
        auto row = sr::New<StoreItemListRow>();
        row->item = item;
        row->button = object->GetComponent<Panelkit::UIButton>();
        // The holder may sit on a child written after the widgets it names.
        const auto holders = object->GetComponentsInChildren<StoreItemWidgetHolder>(true);
        row->widgets = holders.get() != nullptr && holders->Length() > 0 ? (*holders)[0] : nullptr;
        rows->Add(row);
    }
    if (grid != nullptr) {
        grid->perLine = 1;
        grid->Reposition();
    }
    ResetScroll();
    built = true;
    building = false;
}

void StoreItemList::RefreshAll() {
    if (category == kCharacterCategory && CharacterSelection::get_CurrentCharacter() != shownCharacter) {
        shownCharacter = CharacterSelection::get_CurrentCharacter();
        Build();
    }
    const sr::Ref<Store::VariantMap> variants = Store::GetVariantMap();
    if (rows.get() != nullptr)
        for (const auto& row : *rows) {
            const auto parent = row->button != nullptr ? row->button->get_transform()->get_parent() : nullptr;
            if (parent != nullptr && parent->get_gameObject()->get_activeInHierarchy()) RefreshRow(*row, variants);
        }
    if (grid != nullptr) grid->Reposition();
}

void StoreItemList::RefreshRow(const StoreItemListRow& row, const sr::Ref<Store::VariantMap>& variants) {
    StoreItem& item = *row.item;
    Store::RefreshAvailability(row.item);
    if (variants.get() != nullptr) {
        const sr::Ref<System::String> id = sr::ToLowerInvariant(item.id.get());
        if (variants->ContainsKey(id.get()))
            item.Set(StoreItemFlags::Hidden, true);
        else if (IsVariant(*variants, id))
            item.Set(StoreItemFlags::Hidden, false);
    }
    const auto object = row.button->get_gameObject();
    if (item.Has(StoreItemFlags::Hidden) ||
        (item.Has(StoreItemFlags::Owned) && !item.Has(StoreItemFlags::ListedWhenOwned)) ||
        item.currency == StoreCurrency::Unavailable) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    if (row.widgets != nullptr) StoreItemPresenter::Show(row.widgets->widgets, row.item);
    for (const auto& badge : *object->GetComponentsInChildren<StoreBadge>(true)) badge->SetItem(row.item);
}

void StoreItemList::Update() {
    if (!built) {
        if (!building) Init();
        return;
    }
    if (building) return;
    for (const auto& row : *rows) {
        const bool downloading = row->item->Has(StoreItemFlags::Downloading);
        if (!downloading && !row->wasDownloading) continue;
        const auto widgets = row->widgets != nullptr ? row->widgets->widgets : nullptr;
        StoreItemPresenter::ShowPartial(widgets, row->item, 2);
        row->wasDownloading = downloading;
        // The download has just ended: one full presentation.
        if (!downloading) StoreItemPresenter::Show(widgets, row->item);
    }
}

void StoreItemList::OnEnable() {
    if (!building) StartCoroutine(RefreshSoon());
}

sr::Coro StoreItemList::RefreshSoon() {
    while (!built && !building) co_yield nullptr;
    ResetScroll();
    RefreshAll();
    ResetScroll();
    if (!ScrollToFocus())
        if (const auto around = ParentScrollView(); around != nullptr) around->ResetPosition();
    ShowCharacter();
    ReportRows();
}

void StoreItemList::ReportRows() const {
    std::string line = std::to_string(category) + ":";
    if (rows.get() != nullptr)
        for (const auto& row : *rows)
            if (row->button != nullptr && row->button->get_gameObject()->get_activeSelf())
                line += " " + sr::ToUtf8(row->item->id.get());
    OrvanEngine::RunSummary::Append(sr::Str("store rows"), sr::Str(line));
}

bool StoreItemList::ScrollToFocus() {
    const sr::Ref<StoreItem> item = focusItem;
    if (item.get() == nullptr) return false;
    const auto row = FindRowOf(item);
    if (row == nullptr) return false;
    // The row's place among the rows on show.
    int32_t active = 0;
    const auto transform = get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i) {
        const auto child = transform->GetChild(i);
        if (child->get_gameObject()->get_activeSelf()) ++active;
        if (child.get() == row->get_transform().get()) break;
    }
    const auto around = ParentScrollView();
    const auto ownGrid = get_gameObject()->GetComponent<Panelkit::UIGrid>();
    if (around != nullptr && ownGrid != nullptr) {
        around->MoveBy(OrvanEngine::Vector3(0, static_cast<float>(active - 1) * ownGrid->cellHeight, 0));
        around->UpdatePosition();
    }
    focusItem = nullptr;
    return true;
}

sr::Ref<Panelkit::UIScrollView> StoreItemList::ParentScrollView() {
    const auto parent = get_transform()->get_parent();
    return parent != nullptr ? parent->get_gameObject()->GetComponent<Panelkit::UIScrollView>() : nullptr;
}

void StoreItemList::ShowCharacter() {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (characterLabel != nullptr) {
        characterLabel->set_text(
            Localization::ShownText(CharacterSelection::NameKeyOf(character), characterLabel->get_text()));
    }
    if (characterIcon != nullptr) characterIcon->set_spriteName(CharacterSelection::SpriteNameOf(character));
}

void StoreItemList::HideOverlay() {
    if (overlay == nullptr) return;
    overlay->SetActive(false);
    const auto transform = overlay->get_transform();
    auto position = transform->get_localPosition();
    position.y += 10000;
    transform->set_localPosition(position);
}

void StoreItemList::OnDisable() {
    if (rows.get() == nullptr) return;
    for (const auto& row : *rows)
        if (row->button != nullptr && row->item.get() != nullptr && row->widgets != nullptr)
            StoreItemPresenter::ClearIcon(row->widgets->widgets, row->item);
    OrvanEngine::Resources::UnloadUnusedAssets();
}

void StoreItemList::OnFeatureRestrictionsChanged() {
    if (category != kSpecialCategory) return;
    Clear();
    built = false;
    building = false;
}

void StoreItemList::ResetScroll() {
    if (scrollView != nullptr) scrollView->ResetPosition();
}

}  // namespace Game
