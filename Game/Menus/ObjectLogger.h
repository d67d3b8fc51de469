#pragma once
#include "Kits/Panelkit/UICallback.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A debugging aid: texts logged per object, kept for the frame they were
// logged in.
class ObjectLogger : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ObjectLogger, OrvanEngine::ScriptBehaviour);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    using Messages = System::Collections::Generic::Dictionary<sr::Ref<OrvanEngine::GameObject>, sr::Ref<TextList>>;

    SR_STATIC_FIELD(sr::Ref<ObjectLogger>, Instance);
    SR_NONSERIALIZED_FIELD(sr::Ref<Messages>, messages);

    // A component is logged under its object; anything else is dropped.
    static void Log(const sr::Ref<System::Object>& target, const sr::Ref<System::String>& text);

private:
    SR_METHOD(Start);
    SR_METHOD(ClearEachFrame);
    void Start();
    sr::Coro ClearEachFrame();
};

}  // namespace Game
