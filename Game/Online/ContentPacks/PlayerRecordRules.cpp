// The record's rules, offer items and rewards, assets and placed objects.
#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/PackPool.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/HUD/InRunHud.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreHelper.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

bool RulesEmpty(const StringRef& text) { return text.get() == nullptr || text->Length() == 0; }

}  // namespace

// --- Rules.

bool PlayerRecord::IsEligible(const PlayerRecord* pack) {
    if (pack == nullptr || !IsCountryAllowed(pack)) return false;
    if (pack->MinLevel > 0 && FeatureRestrictions::GetSavedInt() < pack->MinLevel) return false;
    const PackStatus status = GetValidStatus(pack);
    if (status == PackStatus::StartedOnly) return IsStarted(pack);
    return status == PackStatus::Open;
}

bool PlayerRecord::IsCountryAllowed(const PlayerRecord* pack) {
    if (pack == nullptr) return false;
    if (RulesEmpty(pack->Countries)) return true;
    const StringRef country = LanguageInfo::GetCountryName();
    return !RulesEmpty(country) && sr::ToUpper(pack->Countries.get())->Contains(country);
}

PackStatus PlayerRecord::GetValidStatus(const PlayerRecord* pack) {
    if (pack == nullptr) return PackStatus::None;
    return sr::EnumIsDefined(pack->Status) ? pack->Status : PackStatus::None;
}

bool PlayerRecord::IsStarted(const PlayerRecord* pack) {
    return pack != nullptr && ProgressKeys::GetPackState(pack) != PackProgressState::NotStarted;
}

// --- Assets.

StringRef PlayerRecord::ResourcePath(const StringRef& name) const {
    const StringRef separator = sr::Str(Names::PackResourceSeparator);
    return sr::Str(Names::BundleFolderName) + separator + (Id ? Id : System::String::Empty()) + separator + name;
}

bool PlayerRecord::HasResourceFallback() const {
    if (AssetNames.get() == nullptr || AssetNames->get_Count() == 0) return false;
    const StringRef name = (*AssetNames)[0].Name;
    return !RulesEmpty(name) && OrvanEngine::Resources::Load(ResourcePath(name)) != nullptr;
}

sr::Ref<OrvanEngine::Object> PlayerRecord::LoadAsset(const StringRef& name) const {
    if (RulesEmpty(name)) return nullptr;
    sr::Ref<OrvanEngine::Object> asset;
    if (Bundle != nullptr) {
        asset = Bundle->Load(name);
        if (asset != nullptr && OrvanEngine::Object::As<OrvanEngine::GameObject>(asset) != nullptr)
            BundleManager::RebindShaders(asset);
    }
    if (asset == nullptr) asset = OrvanEngine::Resources::Load(ResourcePath(name));
    return asset;
}

sr::Ref<OrvanEngine::Texture> PlayerRecord::GetAsset(const PlayerRecord* pack, int32_t slot) {
    if (pack == nullptr || !pack->BundleLoaded || pack->AssetNames.get() == nullptr) return nullptr;
    return OrvanEngine::Object::As<OrvanEngine::Texture>(pack->LoadAsset((*pack->AssetNames)[slot].Name));
}

sr::Ref<OrvanEngine::Texture2D> PlayerRecord::GetPicture(const PlayerRecord* pack, int32_t slot) {
    return OrvanEngine::Object::As<OrvanEngine::Texture2D>(GetAsset(pack, slot));
}

// --- Placed objects.

void PlayerRecord::Activate() {
    if (!HasContent() || Activated) return;
    const sr::Ref<PackPool> pool = BundleManager::GetPackPool();
    int32_t placed = 0;
    for (const StringRef& name : *ObjectNames) {
        if (name.get() == nullptr) continue;
        const auto object = OrvanEngine::Object::As<OrvanEngine::GameObject>(LoadAsset(name));
        if (object == nullptr) continue;
        const sr::Ref<PackToken> token = object->GetComponent<PackToken>();
        if (token == nullptr) continue;
        token->set_PackId(Id);
        PlacedObjects->Add(token);
        if (pool->HasPool(object))
            object->set_name(object->get_name() + sr::Str(Names::DescriptorNameSeparator) +
                             System::Int32::ToString(object->GetInstanceID()));
        pool->AddPool(object->get_transform());
        ++placed;
    }
    if (placed >= 1) {
        Activated = true;
        return;
    }
    const bool fallback = HasResourceFallback();
    if (Bundle != nullptr && fallback) {
        Bundle = nullptr;  // the bundle stays loaded; the objects come from the resources
        Activate();
    } else if ((Bundle != nullptr) != fallback) {
        BundleManager::get_Instance()->RemovePack(sr::Ref<PlayerRecord>(this));
    }
}

void PlayerRecord::Release(bool clear) {
    const sr::Ref<PackPool> pool = BundleManager::GetPackPool();
    for (const sr::Ref<PackToken>& token : *PlacedObjects) {
        if (token == nullptr) continue;
        const StringRef name = token->get_gameObject()->get_name();
        if (pool->HasPool(name)) pool->RemovePool(name);
    }
    if (clear) PlacedObjects->Clear();
}

void PlayerRecord::ApplyOffer() {
    if (AssetNames.get() == nullptr || AssetNames->get_Count() < 2 || RulesEmpty((*AssetNames)[1].Name)) return;
    const sr::Ref<OrvanEngine::Texture2D> picture = GetPicture(this, 1);
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    const sr::Ref<InRunHud> hud = manager != nullptr ? manager->KeptScreen : nullptr;
    if (hud == nullptr) return;
    const auto objects = hud->GetExtraObjects();
    if (objects.get() == nullptr || objects->Length() == 0 || (*objects)[0] == nullptr) return;
    if (const auto widget = (*objects)[0]->GetComponent<Panelkit::UITexture>(); widget != nullptr)
        widget->set_mainTexture(picture);
}

// --- Offer items and rewards.

sr::Ref<StoreItem> PlayerRecord::ResolveEntry(const PackItemRef& item, bool useVariant) {
    if (RulesEmpty(item.Id)) return nullptr;
    if (item.Source == PackItemSource::ScriptedItem) return BundleManager::get_Instance()->QueryItemByMessage(item.Id);
    if (item.Source == PackItemSource::CatalogueItem) return Store::GetItemEntry(item.Id, useVariant);
    return nullptr;
}

sr::Ref<StoreItem> PlayerRecord::ResolveOfferItem(const PlayerRecord* pack, bool useVariant, bool unownedOnly) {
    if (!Store::get_IsReady() || pack == nullptr || pack->Items.get() == nullptr) return nullptr;
    for (const PackItemRef& item : *pack->Items) {
        const sr::Ref<StoreItem> entry = ResolveEntry(item, useVariant);
        if (entry.get() == nullptr) continue;
        if (!unownedOnly || IsNotOwned(entry)) return entry;
    }
    return nullptr;
}

// A pack that offers several items (the crew pack's four runners) is the
// content of each of them until it is owned, not only of the first.
bool PlayerRecord::OffersUnowned(const PlayerRecord* pack, const StringRef& itemId) {
    if (!Store::get_IsReady() || pack == nullptr || pack->Items.get() == nullptr || itemId.get() == nullptr) return false;
    const StringRef wanted = Store::NormaliseId(itemId);
    for (const PackItemRef& item : *pack->Items) {
        const sr::Ref<StoreItem> entry = ResolveEntry(item, true);
        if (entry.get() != nullptr && IsNotOwned(entry) && Store::NormaliseId(entry->id)->Equals(wanted.get())) return true;
    }
    return false;
}

sr::Ref<StoreItem> PlayerRecord::GetListItem(const PlayerRecord* pack, bool useVariant) {
    return ResolveOfferItem(pack, useVariant, true);
}

sr::Ref<StoreItem> PlayerRecord::GetFirstOfferEntry(const PlayerRecord* pack, bool useVariant) {
    return ResolveOfferItem(pack, useVariant, false);
}

bool PlayerRecord::IsNotOwned(const sr::Ref<StoreItem>& entry) {
    return entry.get() != nullptr && !StoreHelper::RefreshOwned(entry, SaveData::get_Root());
}

void PlayerRecord::ClaimOffer() {
    const sr::Ref<StoreItem> entry = GetListItem(this, true);
    if (entry.get() == nullptr) return;
    entry->flags &= ~kClaimClearedFlag;
    OfferEntry = entry;
    PurchaseFlow::Buy(entry->id, 1, 21, 1, sr::Str(Names::PackOfferContext), 0);
    if (entry->kind == StoreItemKind::Character)
        if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr)
            selection->SelectCharacter(entry->character);
    ProgressKeys::MarkPackClaimed(sr::Ref<PlayerRecord>(this));
}

int32_t PlayerRecord::GetRewardAmount(const sr::Ref<StoreItem>& entry) const {
    if (RewardSteps.get() == nullptr || entry.get() == nullptr) return -1;
    const StringRef id = Store::NormaliseId(entry->id);
    for (const sr::Ref<PackRewardStep>& step : *RewardSteps)
        if (Store::NormaliseId(step->ItemId) == id) return step->Amount;
    return -1;
}

StringRef PlayerRecord::TranslateId(const StringRef& id) {
    if (RewardSteps.get() == nullptr || RewardSteps->get_Count() == 0) return id;
    const sr::Ref<StoreItem> first = GetListItem(this, false);
    if (first.get() == nullptr || RulesEmpty(first->id) || !(Store::NormaliseId(first->id) == id)) return id;
    // Targets of 0 or less are refused when the descriptor is read.
    const float percent = float(ProgressKeys::GetPackProgress(this)) / float(Target) * 100.f;
    StringRef answer = id;
    for (const sr::Ref<PackRewardStep>& step : *RewardSteps) {
        if (step->Percent == -1 || float(step->Percent) > percent) continue;
        answer = step->ItemId;
        if (CurrentRewardId.get() != nullptr && !(CurrentRewardId == step->ItemId)) MarkOwned(CurrentRewardId);
        CurrentRewardId = step->ItemId;
    }
    return answer;
}

sr::Ref<StoreItem> PlayerRecord::MarkOwned(const StringRef& id) {
    const sr::Ref<StoreItem> entry = Store::GetItemEntry(id, false);
    if (entry.get() != nullptr) entry->Set(StoreItemFlags::Hidden, true);
    return entry;
}

void PlayerRecord::ResetRewards() {
    if (RewardSteps.get() == nullptr || RewardSteps->get_Count() == 0) return;
    if (const sr::Ref<StoreItem> entry = GetFirstOfferEntry(this, false); entry.get() != nullptr) {
        const bool listed = entry->Has(StoreItemFlags::ListedWhenOwned), owned = entry->Has(StoreItemFlags::Owned),
                   ownedListed = entry->Has(StoreItemFlags::OwnedListed);
        if (listed && owned)
            entry->Set(StoreItemFlags::Hidden, false);
        else if (owned && ownedListed)
            entry->Set(StoreItemFlags::Hidden, true);
        else if (ownedListed && !owned)
            entry->Set(StoreItemFlags::Hidden, false);
    }
    for (const sr::Ref<PackRewardStep>& step : *RewardSteps) MarkOwned(step->ItemId);
    CurrentRewardId = nullptr;
}

}  // namespace Game
