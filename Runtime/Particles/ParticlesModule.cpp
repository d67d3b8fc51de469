#include "Runtime/Particles/ParticlesModule.h"

#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/LineRenderer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemUpdate.h"
#include "Runtime/Particles/ParticlesClassRows.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Particles/WindZone.h"
#include "Runtime/Player/Services/ParticleServices.h"

namespace {

// The player's particle update points: the batch starts after the script
// updates and ends after the late updates.
class ParticleServices final : public IParticleServices {
public:
    void BeginUpdateAll() override { StartBatchedUpdate(); }
    void EndUpdateAll() override { EndBatchedUpdate(); }
    void UpdateLegacyParticles() override { UpdateAllParticleEmitters(); }
};

ParticleServices s_Services;

// The mesh-shaped emitter follows its object's mesh filter.
void PassMeshToEmitter(Orvan::GameObject& gameObject, PPtr<Mesh> mesh) {
    if (auto* emitter =
            static_cast<MeshParticleEmitter*>(gameObject.FindComponentDerivedFrom(kClassMeshParticleEmitter)))
        if (emitter->GetMesh() != mesh) emitter->SetMesh(mesh);
}

}  // namespace

void RegisterParticlesModule(ModuleRegistry& registry) {
    registry.Register(&RegisterParticlesClassRows);
    registry.Register(&RegisterCoreModule);
    registry.Register(&RegisterGraphicsModule);
    registry.Register(&RegisterCameraModule);
    registry.AddClass<ParticleSystem>(&ParticleSystem::InitializeClass);
    registry.AddClass<ParticleSystemRenderer>(&ParticleSystemRenderer::InitializeClass);
    registry.AddClass<TrailRenderer>(&TrailRenderer::InitializeClass);
    registry.AddClass<LineRenderer>(&LineRenderer::InitializeClass);
    registry.AddClass<WindZone>();
    registry.AddClass<ParticleEmitter>(&ParticleEmitter::InitializeClass, nullptr, &ParticleEmitter::CleanupClass);
    registry.AddClass<EllipsoidParticleEmitter>(&EllipsoidParticleEmitter::InitializeClass, nullptr,
                                                &EllipsoidParticleEmitter::CleanupClass);
    registry.AddClass<MeshParticleEmitter>(&MeshParticleEmitter::InitializeClass, nullptr,
                                           &MeshParticleEmitter::CleanupClass);
    registry.AddClass<ParticleAnimator>(&ParticleAnimator::InitializeClass, nullptr, &ParticleAnimator::CleanupClass);
    registry.AddClass<ParticleRenderer>();
    registry.AddClass<WorldParticleCollider>();
    SetParticleServices(&s_Services);
    MeshFilter::SetMeshUserHook(&PassMeshToEmitter);
    // The render manager finishes the frame's particle jobs before it
    // refreshes the renderers; the render loops batch particle renderers.
    RenderManager::SetCompletePendingParticleUpdatesFunction([] { CompletePendingParticleUpdates(); });
    BatchRenderer::ParticleHooks hooks;
    hooks.canBatch = &ParticleSystemRenderer::CanBatch;
    hooks.renderMultiple = &ParticleSystemRenderer::RenderMultiple;
    BatchRenderer::SetParticleHooks(hooks);
}
