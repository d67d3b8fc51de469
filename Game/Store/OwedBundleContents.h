#pragma once
// The contents of a bundle, granted a moment after the bundle, kept owed in
// the save data until each is granted: the bundle's own write holds them
// owed with its charge, and each content leaves the list in the write that
// grants it. A launch that finds contents owed (a quit or a crash came
// first) grants each unit once, after the store has re-read ownership.
#include <string>
#include <string_view>
#include <vector>

#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class OwedBundleContents : public System::Object {
    SR_CLASS(OwedBundleContents, System::Object);

public:
    using ItemRef = sr::Ref<StoreItem>;
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    // The owed ids (saved under SaveKeys::StorePendingGrantsKey):
    // comma-separated, in the order their bundles were granted, an id once
    // for each unit owed.
    static std::vector<std::string> Get();
    static void Set(const std::vector<std::string>& ids);
    // Adds the content to the owed list (in the data the next write takes)
    // and starts its delayed grant on the flow.
    static void Owe(PurchaseFlow& flow, const ItemRef& content, float delay);
    // The delayed grant: the content granted and dropped from the owed list
    // in one write.
    static sr::Coro GrantAfter(sr::Ref<PurchaseFlow> flow, float delay, ItemRef content);
    // The flow hears the store's ownership refresh through this listener
    // while it lives.
    static void Listen(PurchaseFlow& flow);
    static void Forget(PurchaseFlow& flow);

    // The ids whose delayed grant is on its way.
    SR_STATIC_FIELD(sr::Ref<TextList>, underWay);  // made at first use
    SR_STATIC_FIELD(sr::Ref<OwedBundleContents>, listener);

    SR_NONSERIALIZED_FIELD(sr::Ref<PurchaseFlow>, flow);

private:
    SR_METHOD(OnStoreOwnershipRefreshed);
    // After a load: each owed unit not already on its way is granted.
    void OnStoreOwnershipRefreshed();
    static void Start(PurchaseFlow& flow, const ItemRef& content, float delay);
};

}  // namespace Game
