#pragma once
#include "Game/Panels/DimmableElement.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The root of a dimmable group: dims or undims every element under it
// (inactive ones too) at the end of the frame, in the order asked.
class DimmableGroup : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DimmableGroup, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<sr::Ref<DimmableElement>>>, elements);

    void Dim() { StartCoroutine(ApplyToAll(false)); }
    void Undim() { StartCoroutine(ApplyToAll(true)); }
    sr::Coro ApplyToAll(bool undim);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Dim);
    SR_METHOD(Undim);
    void Awake();
};

}  // namespace Game
