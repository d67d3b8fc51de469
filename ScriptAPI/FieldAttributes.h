#pragma once
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/String.h"

// Attributes that game and UI code put on serialized fields and component
// classes. In the player they only carry their constructor arguments.
namespace OrvanEngine {

// The base of field attributes that game code defines for itself.
class FieldAttributeBase : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", FieldAttributeBase, System::Attribute);
};

class FieldHintAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", FieldHintAttribute, System::Attribute);

public:
    FieldHintAttribute() = default;
    explicit FieldHintAttribute(sr::Ref<System::String> tooltip_) : tooltip(std::move(tooltip_)) {}
    SR_FIELD(sr::Ref<System::String>, tooltip);
};

class FloatValueAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", FloatValueAttribute, System::Attribute);

public:
    FloatValueAttribute() = default;
    explicit FloatValueAttribute(float value_) : value(value_) {}
    SR_FIELD(float, value) = 0.0f;
};

class FieldHeadingAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", FieldHeadingAttribute, System::Attribute);

public:
    FieldHeadingAttribute() = default;
    explicit FieldHeadingAttribute(sr::Ref<System::String> header_) : header(std::move(header_)) {}
    SR_FIELD(sr::Ref<System::String>, header);
};

class FloatRangeAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", FloatRangeAttribute, System::Attribute);

public:
    FloatRangeAttribute() = default;
    FloatRangeAttribute(float min_, float max_) : min(min_), max(max_) {}
    SR_FIELD(float, min) = 0.0f;
    SR_FIELD(float, max) = 0.0f;
};

class IntValueAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", IntValueAttribute, System::Attribute);

public:
    IntValueAttribute() = default;
    explicit IntValueAttribute(int32_t value_) : value(value_) {}
    SR_FIELD(int32_t, value) = 0;
};

class IntRangeAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", IntRangeAttribute, System::Attribute);

public:
    IntRangeAttribute() = default;
    IntRangeAttribute(int32_t min_, int32_t max_) : min(min_), max(max_) {}
    SR_FIELD(int32_t, min) = 0;
    SR_FIELD(int32_t, max) = 0;
};

// On UI component classes, beside the menu path and requirement attributes.
class ComponentMarkerAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", ComponentMarkerAttribute, System::Attribute);
};

}  // namespace OrvanEngine
