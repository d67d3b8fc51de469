#pragma once
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/TrackedReference.h"
#include "ScriptAPI/WrapMode.h"

namespace OrvanEngine {

class AnimationClip;

// The playback of one clip in an Animation component, owned by the
// component; false once the state is gone.
class AnimationState final : public TrackedReference {
    SR_CLASS_IN("OrvanEngine", AnimationState, TrackedReference);

public:
    bool get_enabled();
    void set_enabled(bool value);
    float get_weight();
    void set_weight(float value);
    WrapMode get_wrapMode();
    void set_wrapMode(WrapMode value);
    float get_time();
    void set_time(float value);
    float get_normalizedTime();
    void set_normalizedTime(float value);
    float get_speed();
    void set_speed(float value);
    float get_length();
    void set_layer(int32_t value);
    sr::Ref<AnimationClip> get_clip();
    sr::Ref<System::String> get_name();
};

}  // namespace OrvanEngine
