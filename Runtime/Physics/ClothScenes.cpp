// The skinned cloths' scenes and their step: once a frame, after the late
// update, each scene holding cloths is simulated by one job over the
// smoothed frame time while the skinned renderers of those cloths wait
// between their skinning and their upload.
#include <algorithm>

#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Player/TimeManager.h"

namespace {

std::vector<NxScene*> s_Scenes;
float s_SmoothedFrameTime = 0;

size_t SlotCount() {
    const int processors = GetProcessorCount();
    return processors >= 2 ? size_t(std::min(4 * processors, 32)) : 1;
}

NxScene* MakeClothScene() {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (!sdk) return nullptr;
    const NxSceneDesc desc = MakePhysicsSceneDesc();
    NxScene* scene = sdk->createScene(desc);
    if (!scene) return nullptr;
    scene->setGravity({0, -9.81f, 0});
    scene->setTiming(1.0f, 8, 1);
    return scene;
}

struct ClothJob {
    NxScene* scene;
    float fixedDeltaTime;
    float frameTime;
    Vector3f gravity;
};

void* StepScene(void* data) {
    const ClothJob& job = *static_cast<ClothJob*>(data);
    NxScene& scene = *job.scene;
    const float r = job.frameTime > 0 ? job.fixedDeltaTime / job.frameTime : 1.0f;
    scene.setGravity({job.gravity.x * r, job.gravity.y * r, job.gravity.z * r});
    const uint32_t count = NxKitGetNbCloths(scene);
    NxCloth** cloths = NxKitGetCloths(scene);
    for (uint32_t i = 0; i < count; ++i) {
        const NxVec3 a = cloths[i]->getExternalAcceleration();
        cloths[i]->setExternalAcceleration({a.x * r, a.y * r, a.z * r});
    }
    scene.simulate(job.frameTime);
    scene.flushStream();
    scene.fetchResults(1, true, nullptr);
    for (uint32_t i = 0; i < count; ++i)
        if (auto* cloth = static_cast<Orvan::Cloth*>(cloths[i]->userData);
            cloth && cloth->GetClassID() == kClassSkinnedCloth)
            static_cast<Orvan::SkinnedCloth*>(cloth)->WriteBack();
    return nullptr;
}

}  // namespace

NxScene* GetClothScene() {
    if (!GetPhysicsSDK()) return nullptr;
    if (s_Scenes.size() != SlotCount()) s_Scenes.resize(SlotCount(), nullptr);
    NxScene* best = nullptr;
    uint64_t bestSum = 0;
    for (NxScene*& slot : s_Scenes) {
        if (!slot) slot = MakeClothScene();
        if (!slot) continue;
        const uint32_t count = NxKitGetNbCloths(*slot);
        if (count == 0) return slot;
        uint64_t sum = 0;
        NxCloth** cloths = NxKitGetCloths(*slot);
        for (uint32_t i = 0; i < count; ++i) sum += cloths[i]->getNbParticles();
        if (sum == 0) return slot;
        if (!best || sum < bestSum) best = slot, bestSum = sum;
    }
    return best;
}

const std::vector<NxScene*>& GetClothSceneSlots() { return s_Scenes; }

void StepClothScenes() {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!sdk || !manager) return;
    const TimeManager* time = GetTimeManager();
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    s_SmoothedFrameTime = s_SmoothedFrameTime == 0 ? dt : 0.99f * s_SmoothedFrameTime + 0.01f * dt;
    if (s_Scenes.empty()) return;
    DynamicArray<SkinnedMeshRenderer*> skinned(kMemTempAlloc);
    SkinnedMeshRenderer::SkinVisibleRenderers(0, &skinned);
    std::vector<ClothJob> jobs;
    jobs.reserve(s_Scenes.size());
    for (NxScene*& slot : s_Scenes) {
        if (!slot) continue;
        if (NxKitGetNbCloths(*slot) == 0) {
            sdk->releaseScene(*slot);
            slot = nullptr;
            continue;
        }
        jobs.push_back({slot, time ? time->GetFixedDeltaTime() : 0.02f, s_SmoothedFrameTime, manager->GetGravity()});
    }
    // The steps are waited for at once: a single one runs here rather than
    // on a worker woken for it.
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler && jobs.size() >= 2 ? scheduler->BeginGroup(int(jobs.size())) : -1;
    for (ClothJob& job : jobs)
        if (group < 0 || !scheduler->SubmitJob(group, &StepScene, &job, nullptr)) StepScene(&job);
    if (group >= 0) scheduler->WaitForGroup(group);
    SkinnedMeshRenderer::UploadClothResults(skinned);
}

void ReleaseClothScenes() {
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    for (NxScene* scene : s_Scenes)
        if (scene && sdk) sdk->releaseScene(*scene);
    s_Scenes.clear();
    s_SmoothedFrameTime = 0;
}
