#pragma once
// Reports the store's start-up in the run summary and the log (each line
// with its frame): "store events" lists, in order, the catalogue's
// readiness, the ownership refresh after the save load, the configuration's
// arrival and the feature restrictions' changes; once the server overrides
// are resolved, "store overrides" says how and "store sample" shows the item
// the id "pack_a" finds (id, authored and working price, amount).
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Update();
    void OnDestroy();

private:
    SR_METHOD(OnStoreReady);
    SR_METHOD(OnStoreOwnershipRefreshed);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnFeatureRestrictionsChanged);
    void OnStoreReady() { Note("StoreReady"); }
    void OnStoreOwnershipRefreshed() { Note("StoreOwnershipRefreshed"); }
    void OnConfigLoaded() { Note("ConfigLoaded"); }
    void OnFeatureRestrictionsChanged() { Note("FeatureRestrictionsChanged"); }
    static void Note(const std::string& event);

    SR_PRIVATE_FIELD(bool, overridesReported) = false;
};

}  // namespace Game
