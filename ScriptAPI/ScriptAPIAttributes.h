#pragma once
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/String.h"

// Attributes the script assembly carries as metadata for tools; nothing
// reads them at run time.
namespace OrvanEngine {

// The documented default of a parameter, as text ("true", "0.0F",
// "SendMessageOptions.RequireReceiver", ...).
class ParameterDefaultAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ParameterDefaultAttribute, System::Attribute);

public:
    ParameterDefaultAttribute() = default;
    explicit ParameterDefaultAttribute(sr::Ref<System::String> value) : m_Value(std::move(value)) {}
    sr::Ref<System::Object> get_Value() const { return m_Value; }

    // Equal to another of this class whose value is equal (both null counts
    // as equal); the hash is the value's, or the identity hash without one.
    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override;

private:
    SR_PRIVATE_FIELD(sr::Ref<System::Object>, m_Value);
};

// On the shorter overloads that fill in defaults.
class ConvenienceOverloadAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ConvenienceOverloadAttribute, System::Attribute);
};

// The rules by which tools work out a member's result type.
enum class ResultTypeRule : int32_t {
    TypeOfFirstArgument = 0,
    ElementTypeOfFirstArgument = 1,
};
SR_ENUM(ResultTypeRule, "OrvanEngine", "ResultTypeRule");

class ResultTypeRuleAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ResultTypeRuleAttribute, System::Attribute);

public:
    ResultTypeRuleAttribute() = default;
    // Stores the rule's text form.
    explicit ResultTypeRuleAttribute(ResultTypeRule rule);
    explicit ResultTypeRuleAttribute(sr::Ref<System::String> rule) : m_Rule(std::move(rule)) {}
    // The stored text.
    sr::Ref<System::String> ToString() const override;

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_Rule);
};

}  // namespace OrvanEngine
