#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Debug.h"
#include "UI/Core/IndexedList.h"
#include "UI/Core/Pools.h"

namespace OrvanEngine::UI {

void ThrowIndexedListInsert() {
    throw sr::Error<System::NotSupportedException>("An indexed list cannot insert at a position.");
}

void ThrowIndexedListEnumeration() {
    throw sr::Error<System::NotImplementedException>("An indexed list has no enumerator; walk it by index.");
}

void LogRepeatedRelease() {
    Debug::LogError(sr::Str("A pooled object was given back twice in a row; it is pooled once."));
}

}  // namespace OrvanEngine::UI
