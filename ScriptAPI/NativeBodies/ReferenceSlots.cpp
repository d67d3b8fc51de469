#include "ScriptAPI/NativeBodies/ReferenceSlots.h"

#include "Platform/ScriptRuntime/Array.h"

namespace OrvanEngine::NativeBodies {

void StoreReference(void* slot, System::Object* value) { sr::StoreReference(slot, value); }
void StoreReference(void* slot, System::Array* value) { sr::StoreReference(slot, value); }

}  // namespace OrvanEngine::NativeBodies
