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

// On a component class: the components that adding it brings along.
class RequireComponent final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", RequireComponent, System::Attribute);

public:
    RequireComponent() = default;
    explicit RequireComponent(sr::Ref<System::Type> a, sr::Ref<System::Type> b = nullptr,
                              sr::Ref<System::Type> c = nullptr)
        : m_Type0(std::move(a)), m_Type1(std::move(b)), m_Type2(std::move(c)) {}

    SR_FIELD(sr::Ref<System::Type>, m_Type0);
    SR_FIELD(sr::Ref<System::Type>, m_Type1);
    SR_FIELD(sr::Ref<System::Type>, m_Type2);
};

}  // namespace OrvanEngine

// A private serialized field: flags 1 with the SerializeField attribute.
#define SR_SERIALIZE_FIELD(TYPE, NAME, ...) \
    SR_PRIVATE_FIELD(TYPE, NAME, ::sr::Attr<::OrvanEngine::SerializeField>() __VA_OPT__(, ) __VA_ARGS__)
