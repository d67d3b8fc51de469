#include "Game/Panels/DimmableGroup.h"

#include "Game/Panels/DimmableElement.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {

void DimmableGroup::Awake() { elements = GetComponentsInChildren<DimmableElement>(true); }

sr::Coro DimmableGroup::ApplyToAll(bool undim) {
    co_yield sr::New<OrvanEngine::WaitForEndOfFrame>();
    for (const sr::Ref<DimmableElement>& element : *elements) {
        if (undim) element->Undim();
        else element->Dim();
    }
}

}  // namespace Game
