#pragma once
// One store item shown outside the store lists: a featured offer, an item a
// screen names, or one drawn at random from the catalogue. The view carries
// the item's widgets (the StoreItemWidgetHolder on its own object), chooses
// its item once it has been enabled for a frame and the catalogue is ready
// (reporting the item opened to analytics), and shows it again at every
// store event.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreItemView : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreItemView, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    static constexpr int32_t kLive = 0x2;
    static constexpr int32_t kUseFallback = 0x1;
    // A random view draws at most this many times the catalogue's size,
    // then keeps the item it has.
    static constexpr int32_t kDrawsPerItem = 4;

    SR_FIELD(int32_t, viewFlags) = 0;
    SR_FIELD(sr::Ref<StoreItem>, item);
    SR_FIELD(StringRef, itemId);
    SR_FIELD(int32_t, fallbackMode) = 0;
    SR_FIELD(StringRef, fallbackId);
    SR_FIELD(bool, pickRandom) = false;

    sr::Ref<StoreItem> get_Item() const { return item; }
    void SetItemId(const StringRef& id);
    void Choose();
    void Present();

protected:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    void Start();
    void OnEnable();
    void OnDisable() { viewFlags &= ~kLive; }
    void OnDestroy();

private:
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnStorePurchaseStarted);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnStoreItemsChanged);
    SR_METHOD(OnOfferListUpdated);
    SR_METHOD(OnStoreItemsGranted);
    SR_METHOD(OnSavedStateUpdated);
    void OnStoreReady() { Choose(); }
    void OnStorePurchaseStarted(ObjectRef started) { PresentIf(started); }
    void OnStorePurchaseCompleted(ObjectRef, ObjectRef) { Present(); }
    void OnStoreItemsChanged() { Present(); }
    void OnOfferListUpdated() { Present(); }
    void OnStoreItemsGranted(ObjectRef items) { PresentIf(items); }
    void OnSavedStateUpdated(ObjectRef state) { PresentIf(state); }
    void PresentIf(const ObjectRef& argument) {
        if (argument.get() != nullptr) Present();
    }
    sr::Coro GoLive();
    void DrawRandom();
};

// Starts the offer of the item a game object's store item view names.
class StoreOfferTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreOfferTarget, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);  // authored; not read

    // The item whose offer started, or null (no live object or view, or
    // the offer refused).
    static sr::Ref<StoreItem> StartOfferFor(const sr::Ref<OrvanEngine::GameObject>& object);
};

}  // namespace Game
