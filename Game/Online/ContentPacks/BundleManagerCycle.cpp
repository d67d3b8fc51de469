// The manager's coroutines: the endless cycle that works only while the
// game idles in the menu, the collector of ended packs, the loading of a
// pack's content, the switch to a requested pack and the shaders' re-binding.
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentDownloader.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Online/Downloads/ShaderRebinding.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

bool BundleManager::IsIdle() const {
    return Ready && !Blocked && GameFlowManager::get_Exists() &&
           GameFlowManager::get_CurrentState() == GameFlowState::Menu;
}

bool BundleManager::get_IsLoading() const {
    if (Bundles == nullptr) return false;
    for (const PackRef& pack : *Bundles)
        if (pack.get() != nullptr && pack->Busy) return true;
    return false;
}

sr::Coro BundleManager::WaitUntilIdle() {
    while (!IsIdle()) co_yield nullptr;
}

sr::Coro BundleManager::MainLoop() {
    while (!SaveDataLoader::get_StateFlag()) co_yield nullptr;
    co_yield StartCoroutine(WaitUntilIdle());
    for (;;) {
        ContentDownloadPopup::SetProgress(false, 0.f);
        // Without a downloader the scan waits, still asked for.
        if (RefreshRequested && Downloader != nullptr) {
            co_yield StartCoroutine(Downloader->ScanDescriptors());
            RefreshRequested = false;
        }
        ContentDownloadPopup::SetProgress(false, 0.5f);
        co_yield StartCoroutine(FinaliseEndedPacks());
        co_yield StartCoroutine(WaitUntilIdle());
        ContentDownloadPopup::SetProgress(false, 0.75f);
        RefreshEligible();
        co_yield StartCoroutine(WaitUntilIdle());
        co_yield StartCoroutine(ActivateBest());
        ContentDownloadPopup::SetProgress(false, 0.9f);
        co_yield StartCoroutine(WaitUntilIdle());
        ContentDownloadPopup::SetProgress(false, 1.f);
        co_yield StartCoroutine(WaitUntilIdle());
        // A finished routine resumes its waiter in the same frame: a cycle
        // in which nothing waits would never give the frame back.
        co_yield nullptr;
    }
}

sr::Coro BundleManager::CollectReadyEnded() {
    for (;;) {
        co_yield StartCoroutine(WaitUntilIdle());
        if (EndedLoading->get_Count() > 0) {
            auto ready = PackStack::New();
            for (const PackRef& pack : *EndedLoading)
                if (PlayerRecord::IsReady(pack.get())) ready->Push(pack);
            while (ready->get_Count() > 0) {
                const PackRef pack = ready->Pop();
                EndedLoading->Remove(pack);
                EndedReady->Push(pack);
            }
        }
        co_yield nullptr;
    }
}

sr::Coro BundleManager::FinaliseEndedPacks() {
    for (const PackRef& pack : *Bundles->ToArray()) {
        if (!PlayerRecord::IsEnded(pack.get()) || ProgressKeys::GetPackState(pack.get()) != PackProgressState::Started)
            continue;
        if (PlayerRecord::IsReady(pack.get())) {
            // The collector may have handed it over already.
            if (!EndedReady->Contains(pack)) EndedReady->Push(pack);
        } else if (!pack->Busy && !EndedLoading->Contains(pack)) {
            pack->Busy = true;
            StartCoroutine(LoadPack(pack));
            EndedLoading->Add(pack);
        }
    }
    // Each once, in the order the collector stacked them, and only while it
    // still waits to be finalised (the waits let the menu go and come back).
    auto finalised = PackList::New();
    while (EndedReady->get_Count() > 0) {
        co_yield StartCoroutine(WaitUntilIdle());
        const PackRef pack = EndedReady->Pop();
        if (finalised->Contains(pack) || !PlayerRecord::IsEnded(pack.get()) ||
            ProgressKeys::GetPackState(pack.get()) != PackProgressState::Started)
            continue;
        finalised->Add(pack);
        FinalisePack(pack);
    }
}

sr::Coro BundleManager::LoadPack(PackRef pack) {
    pack->Busy = true;
    pack->BundleLoaded = false;
    pack->TextReady = false;
    if (Downloader != nullptr) {
        co_yield StartCoroutine(Downloader->LoadPackBundle(pack));
        if (!pack->BundleLoaded && pack->HasResourceFallback()) pack->BundleLoaded = true;
        if (pack->BundleLoaded) co_yield StartCoroutine(Downloader->LoadPackText(pack));
    }
    pack->Busy = false;
    if (PlayerRecord::IsReady(pack.get())) EventBus::Send<Events::EligiblePacksChanged>();
}

namespace {

// The offered list is made a step of the cycle before the best of it is
// taken, and the menu may go and come back between the two: a pack claimed
// or ended since (its completed pop-up's CLAIM over the results) is done
// with and must not become current again.
bool IsStillOpen(const PlayerRecord* pack) {
    const PackProgressState state = ProgressKeys::GetPackState(pack);
    return state == PackProgressState::NotStarted || state == PackProgressState::Started;
}

}  // namespace

sr::Coro BundleManager::ActivateBest() {
    const PackRef pack = SelectCurrent();
    if (pack.get() == nullptr || !PlayerRecord::IsReady(pack.get()) || pack.get() == Current.get() ||
        !IsStillOpen(pack.get()))
        co_return;
    if (Current.get() != nullptr) {
        co_yield StartCoroutine(WaitUntilIdle());
        ProgressKeys::CheckActivePack();
        Current = nullptr;
        if (!IsStillOpen(pack.get())) co_return;
    }
    pack->Activate();
    pack->ApplyOffer();
    Current = pack;
    ProgressKeys::SetActivePack(pack);
    // What its offer holds (the runners of a character pack) shows before
    // its start pop-up offers it.
    EventBus::Send<Events::BundleStateChanged>();
    const bool fresh = ProgressKeys::GetPackState(pack.get()) == PackProgressState::NotStarted;
    co_yield StartCoroutine(WaitUntilIdle());
    if (fresh) {
        StartPackIfNew(Current);
        co_yield StartCoroutine(WaitUntilIdle());
    }
    ProgressKeys::CheckActivePack();
}

sr::Coro BundleManager::SwitchToPack(sr::Ref<StoreItem> item, StringRef key) {
    const auto isCurrent = [this, &key] {
        return Current.get() != nullptr && System::String::CompareOrdinal(Current->Key, key) == 0;
    };
    if (isCurrent()) co_return;
    RequestedKey = key;
    ContentDownloadPopup::SetProgress(false, 0.f);
    ContentDownloadPopup::Open(item);
    ContentDownloadPopup::SetAcceptProgress(true);
    for (;;) {
        if (isCurrent()) {
            ContentDownloadPopup::Close();
            co_return;
        }
        co_yield nullptr;
    }
}

sr::Coro BundleManager::RebindShadersAndWait(sr::Ref<OrvanEngine::Object> object) {
    const sr::Ref<BundleManager> manager = get_Instance();
    if (manager != nullptr) co_yield manager->StartCoroutine(RebindShadersOf(object));
}

// Two frames after each material, one after each renderer.
sr::Coro BundleManager::RebindShadersOf(sr::Ref<OrvanEngine::Object> root) {
    return ShaderRebinding::RebindUnder(std::move(root), {.afterMaterial = 2, .afterRenderer = 1, .goneRenderer = 0});
}

}  // namespace Game
