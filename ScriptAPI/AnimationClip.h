#pragma once
#include "ScriptAPI/Object.h"
#include "ScriptAPI/WrapMode.h"

namespace OrvanEngine {

// A legacy animation clip asset.
class AnimationClip : public Object {
    SR_CLASS_IN("OrvanEngine", AnimationClip, Object);

public:
    // The length of its time range in seconds.
    float get_length();
    WrapMode get_wrapMode();
};

}  // namespace OrvanEngine
