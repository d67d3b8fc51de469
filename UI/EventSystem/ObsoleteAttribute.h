#pragma once
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine::UI {

// Marks a member of the UI library that is kept only for old callers; the
// message says what to use instead.
class ObsoleteAttribute final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine.UI", ObsoleteAttribute, System::Attribute);

public:
    ObsoleteAttribute() = default;
    explicit ObsoleteAttribute(sr::Ref<System::String> message) : m_Message(std::move(message)) {}
    sr::Ref<System::String> get_message() const { return m_Message; }

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, m_Message);
};

}  // namespace OrvanEngine::UI
