#include "ScriptAPI/UIVertex.h"

namespace OrvanEngine {

UIVertex UIVertex::simpleVertex() {
    UIVertex v;
    v.position = Vector3(0.f, 0.f, 0.f);
    v.normal = Vector3(0.f, 0.f, -1.f);
    v.color = defaultColor;
    v.uv0 = Vector2(0.f, 0.f);
    v.uv1 = Vector2(0.f, 0.f);
    v.tangent = defaultTangent();
    return v;
}

}  // namespace OrvanEngine
