#pragma once
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/SystemType.h"

namespace OrvanEngine {

// A private field that is serialized all the same.
class SerializeField final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", SerializeField, System::Attribute);
};

// On a class: all its private fields are serialized.
class SerializePrivateVariables final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", SerializePrivateVariables, System::Attribute);
};

class HideInInspector final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", HideInInspector, System::Attribute);
};

}  // namespace OrvanEngine

namespace OrvanEngine::Serialization {

// On a serialized field: the name its data was stored under before.
class FormerlySerializedAsAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine.Serialization", FormerlySerializedAsAttribute, System::Attribute);

public:
    FormerlySerializedAsAttribute() = default;
    explicit FormerlySerializedAsAttribute(sr::Ref<System::String> oldName) : m_oldName(std::move(oldName)) {}
    sr::Ref<System::String> get_oldName() const { return m_oldName; }

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_oldName);
};

}  // namespace OrvanEngine::Serialization

// A private serialized field: flags 1 with the SerializeField attribute.
#define SR_SERIALIZE_FIELD(TYPE, NAME, ...) \
    SR_PRIVATE_FIELD(TYPE, NAME, ::sr::Attr<::OrvanEngine::SerializeField>() __VA_OPT__(, ) __VA_ARGS__)
