#include "Runtime/Camera/Shadows/ShadowReceivers.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/ShadowCulling.h"
#include "Runtime/Camera/Shadows/ShadowMaps.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace {

void SetVector(BuiltinShaderParamValues& values, const char* name, const Vector4f& value) {
    int index = -1;
    if (GetBuiltinVectorParamIndex(name, index)) values.SetVectorParam(index, value);
}

}  // namespace

int GetShadowMapTexturePropertyID() {
    static const int id = FastPropertyName("_ShadowMapTexture").index;
    return id;
}

void AddShadowReceiverBounds(ShadowedLight& record, const AABB& box) {
    record.receivers = MinMaxBounds::Union(record.receivers, MinMaxBounds(box.GetMin(), box.GetMax()));
}

void GrowShadowReceiverBounds(MinMaxBounds& bounds, float amount) {
    if (bounds.IsEmpty()) return;
    const Vector3f grow(amount, amount, amount);
    bounds.min = bounds.min - grow;
    bounds.max = bounds.max + grow;
}

void SetupShadowReceiverConstants(const Camera& camera, const Light& light, RenderTexture* map,
                                  const ShadowedLight& record, bool leaveOutFade) {
    // Rebinding the same map would only make every material rebuild its
    // global inputs.
    IMaterialServices& services = GetMaterialServices();
    if (services.GetGlobalTexture(GetShadowMapTexturePropertyID()) != map)
        services.SetGlobalTexture(GetShadowMapTexturePropertyID(), map);
    if (!IsGfxDevicePresent()) return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    int matrix = -1;
    if (GetBuiltinMatrixParamIndex("_World2Shadow", matrix)) values.SetMatrixParam(matrix, record.worldToShadow);
    if (light.GetType() == kLightPoint) {
        const Orvan::GameObject* go = light.GetGameObjectPtr();
        const Transform* transform = go ? go->QueryTransform() : nullptr;
        const Vector3f p = transform ? transform->GetPosition() : Vector3f(0.f, 0.f, 0.f);
        SetVector(values, "_LightPositionRange", Vector4f(p.x, p.y, p.z, 1.f / light.GetRange()));
    }
    Vector4f data, center;
    CalculateShadowFadeParameters(camera, data, center, light.GetShadows().m_Strength);
    SetVector(values, "orvan_LightmapFade", data);
    if (leaveOutFade) data.z = data.w = 0.f;
    SetVector(values, "_LightShadowData", data);
    SetVector(values, "orvan_ShadowFadeCenterAndType", center);
    const float width = map ? float(map->GetWidth()) : 1.f;
    const float height = map ? float(map->GetHeight()) : 1.f;
    const float u = 0.5f / std::max(width, 1.f), v = 0.5f / std::max(height, 1.f);
    SetVector(values, "_ShadowOffsets0", Vector4f(-u, -v, 0.f, 0.f));
    SetVector(values, "_ShadowOffsets1", Vector4f(u, -v, 0.f, 0.f));
    SetVector(values, "_ShadowOffsets2", Vector4f(-u, v, 0.f, 0.f));
    SetVector(values, "_ShadowOffsets3", Vector4f(u, v, 0.f, 0.f));
}
