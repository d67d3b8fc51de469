#pragma once
// Scene objects that follow the store's state, each recomputed when the
// object holding it is shown: a page's two objects by whether the current
// character is owned, and an offer button's two objects (and its blocked
// look) by whether offers may start now.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class StoreCharacterGate : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreCharacterGate, OrvanEngine::ScriptBehaviour);

public:
    // The gate acts only for Upgrade pages.
    SR_FIELD(StoreItemKind, kind) = StoreItemKind::Character;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, ownedObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, notOwnedObject);

    void Refresh();

protected:
    SR_METHOD(OnEnable);
    void OnEnable() { Refresh(); }
};

class StoreOfferSwitch : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(StoreOfferSwitch, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, unofferedObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, offeredObject);
    // 0: the switch also blocks the blockable button on its object.
    SR_FIELD(int32_t, buttonMode) = 0;

    void Refresh();
    void SetOffered(bool offered);
    void SetOfferedObject(const sr::Ref<OrvanEngine::GameObject>& object) {
        if (!(offeredObject == object)) offeredObject = object;
    }

protected:
    SR_METHOD(OnEnable);
    void OnEnable() { Refresh(); }
};

}  // namespace Game
