#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// Editor drawing aids: the player accepts the calls and draws nothing.
class Gizmos final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Gizmos, System::Object);

public:
    static void DrawLine(const Vector3& from, const Vector3& to);
    // The line from `from` to `from + direction`.
    static void DrawRay(const Vector3& from, const Vector3& direction);
    static void DrawIcon(const Vector3& center, const sr::Ref<System::String>& name, bool allowScaling = true);
    static void set_color(const Color& value);
};

}  // namespace OrvanEngine
