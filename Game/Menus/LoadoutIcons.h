#pragma once
#include <cstdint>

#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The run HUD's icons of the three equipped boosts, read again at the start
// of each run; an empty slot's icon is hidden.
class LoadoutIcons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LoadoutIcons, OrvanEngine::ScriptBehaviour);

public:
    using SpriteRef = sr::Ref<Panelkit::UISprite>;

    SR_NONSERIALIZED_FIELD(bool, dirty) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, slots);
    SR_FIELD(SpriteRef, slot0);
    SR_FIELD(SpriteRef, slot1);
    SR_FIELD(SpriteRef, slot2);

    // The slot of row in the copy, or -1.
    int32_t IndexOf(int32_t row) const;

    SR_METHOD(OnRunStarted);
    void OnRunStarted() { dirty = true; }

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();
};

}  // namespace Game
