#include "ScriptAPI/Gizmos.h"

#include "ScriptAPI/BehaviourInternalCalls.h"

namespace OrvanEngine {

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { BehaviourInternalCalls::Gizmos_DrawLine(&from, &to); }

void Gizmos::DrawRay(const Vector3& from, const Vector3& direction) { DrawLine(from, from + direction); }

void Gizmos::DrawIcon(const Vector3& center, const sr::Ref<System::String>& name, bool allowScaling) {
    BehaviourInternalCalls::Gizmos_DrawIcon(&center, name.get(), allowScaling);
}

void Gizmos::set_color(const Color& value) { BehaviourInternalCalls::Gizmos_SetColor(&value); }

}  // namespace OrvanEngine
