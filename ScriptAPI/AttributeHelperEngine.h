#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/SystemType.h"

namespace OrvanEngine {

// The engine's questions about a script component class's attributes, called
// by name. Each walks from the class up through its bases, stopping before
// ScriptBehaviour, and reads the attributes each class declares itself.
class AttributeHelperEngine final : public System::Object {
    SR_CLASS_IN("OrvanEngine", AttributeHelperEngine, System::Object);

public:
    using TypeRef = sr::Ref<System::Type>;

    // The class nearest ScriptBehaviour that carries SingleComponentAttribute.
    static TypeRef GetParentTypeDisallowingMultipleInclusion(TypeRef type);
    // The types the requirement attributes name, or null without any. A class
    // deriving directly from ScriptBehaviour with a single requirement gives
    // exactly that attribute's three entries, nulls included; otherwise the
    // non-null entries of every requirement of the walk.
    static sr::Ref<sr::Array<TypeRef>> GetRequiredComponents(TypeRef klass);
    static bool CheckIsEditorScript(TypeRef klass);

    SR_STATIC_METHOD(GetParentTypeDisallowingMultipleInclusion);
    SR_STATIC_METHOD(GetRequiredComponents);
    SR_STATIC_METHOD(CheckIsEditorScript);
};

}  // namespace OrvanEngine
