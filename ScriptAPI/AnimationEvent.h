#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace OrvanEngine {

class AnimationState;
class Object;

// An animation event: the method a clip calls at a time, with its
// parameters. An event made by script code owns its native record; the one
// a handler receives borrows the clip's and is valid only during that call.
class AnimationEvent final : public System::Object {
    SR_CLASS_IN("OrvanEngine", AnimationEvent, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    AnimationEvent() = default;  // allocation only, as the engine makes it
    ~AnimationEvent() override;
    // Script code's new AnimationEvent(): a record of its own.
    void Construct() override;

    StringRef get_data();
    void set_data(const StringRef& value);
    StringRef get_stringParameter();
    void set_stringParameter(const StringRef& value);
    float get_floatParameter();
    void set_floatParameter(float value);
    int32_t get_intParameter();
    void set_intParameter(int32_t value);
    sr::Ref<OrvanEngine::Object> get_objectReferenceParameter();
    void set_objectReferenceParameter(const sr::Ref<OrvanEngine::Object>& value);
    StringRef get_functionName();
    void set_functionName(const StringRef& value);
    float get_time();
    void set_time(float value);
    SendMessageOptions get_messageOptions();
    void set_messageOptions(SendMessageOptions value);
    // The playing state that fires the event; null outside an event call.
    sr::Ref<AnimationState> get_animationState();

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
    // Non-zero when the record is the object's own.
    SR_PRIVATE_FIELD(int32_t, m_Source) = 0;
};

}  // namespace OrvanEngine
