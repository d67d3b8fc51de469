#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

// The vertex of canvas renderers, byte for byte the engine's: four make one quad.
struct UIVertex {
    SR_STRUCT_IN("OrvanEngine", UIVertex);

public:
    SR_FIELD(Vector3, position);
    SR_FIELD(Vector3, normal);
    SR_FIELD(Color32, color);
    SR_FIELD(Vector2, uv0);
    SR_FIELD(Vector2, uv1);
    SR_FIELD(Vector4, tangent);

    static constexpr Color32 defaultColor{255, 255, 255, 255};
    static Vector4 defaultTangent() { return Vector4(1.f, 0.f, 0.f, -1.f); }
    // At the origin, facing -z, white, with the default tangent.
    static UIVertex simpleVertex();
};

static_assert(sizeof(UIVertex) == 60, "UIVertex is 60 bytes");

}  // namespace OrvanEngine
