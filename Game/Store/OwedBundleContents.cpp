#include "Game/Store/OwedBundleContents.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveHold.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreNames.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"

namespace Game {

std::vector<std::string> OwedBundleContents::Get() {
    std::vector<std::string> ids;
    const sr::Ref<System::String> text = SaveData::get_Root()->GetString(sr::Str(SaveKeys::StorePendingGrantsKey));
    const std::string whole = text.get() != nullptr ? text->ToUtf8() : std::string();
    for (size_t from = 0; from < whole.size();) {
        const size_t comma = std::min(whole.find(',', from), whole.size());
        if (comma > from) ids.push_back(whole.substr(from, comma - from));
        from = comma + 1;
    }
    return ids;
}

void OwedBundleContents::Set(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    SaveData::SetString(sr::Str(SaveKeys::StorePendingGrantsKey), sr::Str(text));
}

void OwedBundleContents::Owe(PurchaseFlow& flow, const ItemRef& content, float delay) {
    std::vector<std::string> owed = Get();
    owed.push_back(sr::ToUtf8(content->id.get()));
    Set(owed);
    Start(flow, content, delay);
}

void OwedBundleContents::Start(PurchaseFlow& flow, const ItemRef& content, float delay) {
    if (underWay.get() == nullptr) underWay = TextList::New();
    underWay->Add(content->id);
    flow.StartCoroutine(GrantAfter(sr::Ref<PurchaseFlow>(&flow), delay, content));
}

sr::Coro OwedBundleContents::GrantAfter(sr::Ref<PurchaseFlow> flow, float delay, ItemRef content) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(delay);
    if (underWay.get() != nullptr && listener.get() != nullptr && listener->flow.get() == flow.get())
        underWay->Remove(content->id);
    SaveHold hold;
    std::vector<std::string> owed = Get();
    if (const auto at = std::find(owed.begin(), owed.end(), sr::ToUtf8(content->id.get())); at != owed.end()) {
        owed.erase(at);
        Set(owed);
    }
    flow->Grant(content, 1, false, 0, sr::Str(StoreNames::BundleContentSource));
    SaveData::Save(0);
}

void OwedBundleContents::Listen(PurchaseFlow& flow) {
    if (listener.get() == nullptr) {
        listener = sr::New<OwedBundleContents>();
        EventBus::Listen<Events::StoreOwnershipRefreshed>(sr::Ref<System::Object>(listener));
    }
    // The grants on their way run on the flow they started on.
    if (listener->flow.get() != &flow) underWay = nullptr;
    listener->flow = sr::Ref<PurchaseFlow>(&flow);
}

void OwedBundleContents::Forget(PurchaseFlow& flow) {
    if (listener.get() == nullptr || listener->flow.get() != &flow) return;
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(listener));
    listener = nullptr;
    // Its routines went with it: what they would have granted is owed still.
    underWay = nullptr;
}

void OwedBundleContents::OnStoreOwnershipRefreshed() {
    if (flow == nullptr) return;
    const std::vector<std::string> owed = Get();
    if (owed.empty()) return;
    std::vector<std::string> onTheirWay;
    if (underWay.get() != nullptr)
        for (const sr::Ref<System::String>& id : *underWay) onTheirWay.push_back(sr::ToUtf8(id.get()));
    std::vector<std::string> kept;
    for (const std::string& id : owed) {
        if (const auto at = std::find(onTheirWay.begin(), onTheirWay.end(), id); at != onTheirWay.end()) {
            onTheirWay.erase(at);
            kept.push_back(id);
            continue;
        }
        const ItemRef content = Store::GetItemEntry(sr::Str(id), true);
        if (content.get() == nullptr) {
            // No such item any more: nothing can be granted for it.
            OrvanEngine::Debug::LogWarning(sr::Str("OwedBundleContents: the owed " + id + " is no store item"));
            continue;
        }
        kept.push_back(id);
        Start(*flow, content, PurchaseFlow::kBundleGrantDelay);
    }
    if (kept.size() != owed.size()) Set(kept);
}

}  // namespace Game
