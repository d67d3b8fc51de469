#include "Classes/PlayerRenderingEnvironment.h"

#include "Runtime/Camera/Lighting/LensFlares.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "Runtime/Player/QualitySettings.h"

namespace {

class PlayerRenderingEnvironment final : public IRenderingEnvironment {
public:
    const QualityLevelSettings& GetQualityLevel() override {
        StandInRenderingEnvironment& standIn = GetStandInRenderingEnvironment();
        m_Level = standIn.quality;
        if (QualitySettings* settings = HasQualitySettings()) {
            const QualitySetting& level = settings->GetCurrent();
            m_Level.pixelLightCount = level.pixelLightCount;
            m_Level.shadows = level.shadows;
            m_Level.shadowProjection = level.shadowProjection;
            m_Level.shadowDistance = level.shadowDistance;
            m_Level.shadowResolution = level.shadowResolution;
            m_Level.shadowCascades = level.shadowCascades;
            m_Level.antiAliasing = level.antiAliasing;
            m_Level.softParticles = level.softParticles;
            m_Level.softVegetation = level.softVegetation;
        }
        return m_Level;
    }
    int GetDefaultRenderingPath() override { return GetStandInRenderingEnvironment().GetDefaultRenderingPath(); }
    int GetActiveColorSpace() override { return GetStandInRenderingEnvironment().GetActiveColorSpace(); }
    int GetDisplayCount() override { return GetStandInRenderingEnvironment().GetDisplayCount(); }
    int GetScreenHeight() override { return GetStandInRenderingEnvironment().GetScreenHeight(); }
    bool IsStereoscopic() override { return GetStandInRenderingEnvironment().IsStereoscopic(); }
    Object* GetBuiltinResource(int classID, const char* name) override {
        return GetStandInRenderingEnvironment().GetBuiltinResource(classID, name);
    }

private:
    QualityLevelSettings m_Level;
};

PlayerRenderingEnvironment s_Environment;

// Flares are occluded by whatever the physics module's ray service hits; the
// service is looked up per ray, so it may come and go.
bool RaycastThroughPhysics(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t layerMask) {
    RaycastHit hit;
    return GetIRaycast().Raycast(RaycastRay{origin, direction}, layerMask, distance, hit);
}

}  // namespace

void InstallPlayerRenderingEnvironment() {
    SetRenderingEnvironment(&s_Environment);
    SetFlareRaycastFunction(&RaycastThroughPhysics);
}
