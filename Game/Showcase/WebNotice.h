#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// Downloads the text at its URL and logs it after its prefix, and logs the
// alert body of each remote notification that arrives after the other.
class WebNotice : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", WebNotice, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, url);
    SR_FIELD(sr::Ref<System::String>, downloadPrefix);
    SR_FIELD(sr::Ref<System::String>, noticePrefix);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    sr::Coro Start();
    void Update();
};

}  // namespace Showcase
