// The seven module slots. Written once at start-up and once at shut-down on
// the main thread and read without locks; a slot owns nothing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Player/Modules/IAnimation.h"
#include "Runtime/Player/Modules/IAnimationStateNetworkProvider.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/Modules/IPhysics2D.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "Runtime/Player/Modules/ITerrainManager.h"

namespace {
IAudio* s_Audio = nullptr;
IPhysics* s_Physics = nullptr;
IRaycast* s_Raycast = nullptr;
IPhysics2D* s_Physics2D = nullptr;
ITerrainManager* s_TerrainManager = nullptr;
IAnimation* s_Animation = nullptr;
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
}  // namespace

IAudio* GetIAudio() { return s_Audio; }
void SetIAudio(IAudio* audio) { s_Audio = audio; }
IPhysics* GetIPhysics() { return s_Physics; }
void SetIPhysics(IPhysics* physics) { s_Physics = physics; }
IRaycast* GetIRaycast() { return s_Raycast; }
void SetIRaycast(IRaycast* raycast) { s_Raycast = raycast; }
IPhysics2D* GetIPhysics2D() { return s_Physics2D; }
void SetIPhysics2D(IPhysics2D* physics2D) { s_Physics2D = physics2D; }
ITerrainManager* GetITerrainManager() { return s_TerrainManager; }
void SetITerrainManager(ITerrainManager* terrainManager) { s_TerrainManager = terrainManager; }
IAnimation* GetIAnimation() { return s_Animation; }
void SetIAnimation(IAnimation* animation) { s_Animation = animation; }
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider() { return s_AnimationStateNetworkProvider; }
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider) {
    s_AnimationStateNetworkProvider = provider;
}

RaycastBox SegmentListBounds(const RaycastSegment* segments, int count) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    RaycastBox box{Vector3f(kInf, kInf, kInf), Vector3f(-kInf, -kInf, -kInf)};
    for (int i = 0; i < count; ++i) {
        for (const Vector3f& p : {segments[i].start, segments[i].end}) {
            box.min = Vector3f(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
            box.max = Vector3f(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
        }
    }
    return box;
}

bool SegmentBoxTouchesAny(const RaycastSegment& segment, const RaycastBox* boxes, int count) {
    const Vector3f d(segment.end.x - segment.start.x, segment.end.y - segment.start.y,
                     segment.end.z - segment.start.z);
    const Vector3f centre(segment.start.x + d.x * 0.5f, segment.start.y + d.y * 0.5f, segment.start.z + d.z * 0.5f);
    const Vector3f half(std::fabs(d.x) * 0.5f, std::fabs(d.y) * 0.5f, std::fabs(d.z) * 0.5f);
    for (int i = 0; i < count; ++i) {
        const RaycastBox& b = boxes[i];
        if (centre.x + half.x >= b.min.x && centre.x - half.x <= b.max.x && centre.y + half.y >= b.min.y &&
            centre.y - half.y <= b.max.y && centre.z + half.z >= b.min.z && centre.z - half.z <= b.max.z)
            return true;
    }
    return false;
}
