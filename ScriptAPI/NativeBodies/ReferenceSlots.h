#pragma once

namespace System {
class Array;
class Object;
}  // namespace System

namespace OrvanEngine::NativeBodies {

// Stores a counted reference into a reference slot that the engine fills in
// a script object or value (a field, or a field of a value-array element),
// releasing what the slot held. Slots are never written by copying bytes.
void StoreReference(void* slot, System::Object* value);
void StoreReference(void* slot, System::Array* value);

}  // namespace OrvanEngine::NativeBodies
