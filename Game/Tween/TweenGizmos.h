#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Where the tween components draw in the scene view: the engine's gizmos,
// unless a tool installs a drawing of its own (a recording one, say, since
// gizmo calls reach only a scene view).
class TweenGizmos : public System::Object {
    SR_CLASS(TweenGizmos, System::Object);

public:
    virtual void SetColor(OrvanEngine::Color color);
    virtual void DrawLine(OrvanEngine::Vector3 from, OrvanEngine::Vector3 to);
    virtual void DrawIcon(OrvanEngine::Vector3 center, const sr::Ref<System::String>& file);

    // The drawing in use (the engine's when none is installed).
    static TweenGizmos& Current();
    static void Install(const sr::Ref<TweenGizmos>& drawing) { installed = drawing; }

    SR_STATIC_FIELD(sr::Ref<TweenGizmos>, installed);  // none: the engine's, made at first use
};

}  // namespace Game
