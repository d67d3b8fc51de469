#pragma once

// Reading a script object's serialized fields by reflection, as the content
// checks of the data build do: a field's value in place, whether the
// engine's field transfer keeps it, and the generic list it may hold.

#include <cstdint>

#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace Game::SerializedFields {

template<class T>
T Read(const System::Object* holder, const sr::Field& field) {
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(holder) + field.offset);
}

// As the engine's script-field transfer decides it.
inline bool IsSerialized(const sr::Class* declaring, const sr::Field& field) {
    constexpr uint32_t kNever = sr::FieldAttr::kStatic | sr::FieldAttr::kInitOnly | sr::FieldAttr::kNotSerialized;
    if (field.flags & kNever) return false;
    return field.IsPublic() || declaring->HasAttribute(sr::ClassOf<OrvanEngine::SerializePrivateVariables>()) ||
           field.HasAttribute(sr::ClassOf<OrvanEngine::SerializeField>());
}

// The generic definition of List<T>, which a field's type is an instance of
// when it holds a list.
inline const sr::Class* ListDefinition() {
    return sr::ClassOf<System::Collections::Generic::List<sr::Ref<System::Object>>>()->GenericDefinition();
}

}  // namespace Game::SerializedFields
