#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/ForwardLightCache.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/PassItemOrder.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

class Camera;
class CullResults;
class GfxDevice;
class Material;
class RenderTexture;
class Shader;
struct ShadowCullData;
struct VisibleNode;

// Render-queue indices up to this one are opaque; above it, transparent.
constexpr int kQueueIndexOpaqueLast = 2500;

// One visible renderer's material slot in a render queue.
struct RenderQueueEntry {
    Material* material = nullptr;
    int16_t queueIndex = 0;
    int16_t subsetIndex = 0;
    int16_t subShaderIndex = -1;  // -1: the shader's default for the path
    uint16_t materialIndex = 0;
    uint16_t lightmapIndex = 255;
    uint16_t distanceSortingOrder = 0;
    int32_t staticBatchIndex = 0;
    float distance = 0.f;  // larger is nearer
    float depth = 0.f;     // in front of the camera
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    int16_t sortingLayerValue = 0;
    int16_t sortingOrder = 0;
    // The instance IDs of `shader` and `material`, taken once when the entry
    // is queued so that the state-grouping sort compares plain numbers.
    int32_t shaderID = 0;
    int32_t materialID = 0;
};

// Every camera's render loop: the frame's queues, the camera's image
// filters and the temporary textures kept until the camera has rendered.
// Created by the camera's constructor, destroyed with it; RunRenderLoop is
// its per-frame run.
struct RenderLoop {
    explicit RenderLoop(Camera& owner) : camera(&owner) {}

    Camera* camera;
    const CullResults* cullResults = nullptr;       // during a run
    const ShadowCullData* shadowCullData = nullptr;  // during a run
    Matrix4x4f worldToCamera{};
    Rectf targetRect;
    Vector3f cameraPosition{0.f, 0.f, 0.f};
    bool orthographicSorting = false;
    bool replacementShaderActive = false;
    int32_t queueRangeStart = 0;
    int32_t queueRangeEnd = 0;
    DynamicArray<RenderQueueEntry> opaqueQueue{kMemRenderer};
    DynamicArray<RenderQueueEntry> transparentQueue{kMemRenderer};
    ImageFilters imageFilters;
    // Grows as needed: nothing is ever dropped.
    DynamicArray<RenderTexture*> keptTextures{kMemRenderer};
    // The forward loop's light choices, kept while nothing moves.
    ForwardLightCache forwardLights;
    // The pass loops' sorted items of the run before.
    PassOrderCache passOrder;
    // The forward loop's arrays, kept with their storage from run to run
    // (null until its first run, or while a run holds them).
    struct ForwardRunArrays* forwardArrays = nullptr;
};

RenderLoop* CreateRenderLoop(Camera& camera);
// Null is ignored.
void DeleteRenderLoop(RenderLoop* loop);

// Renders the camera's view of the results with the rendering path (0
// vertex lit, 1 forward, 2 deferred lighting): the opaque queue, the
// skybox, the after-opaque image effects, the transparent queue (drawn
// forward on the deferred path).
void RunRenderLoop(RenderLoop& loop, int renderingPath, CullResults& results);
// Adds a queue's objects to the depth textures the deferred loop made (the
// depth one unless done already); nothing without a depth texture.
struct PrepassDepthTextures;
void RenderDepthTextures(Camera& camera, const PrepassDepthTextures& textures,
                         const DynamicArray<RenderQueueEntry>& queue, bool depthAlreadyDone, bool afterOpaque);
// The camera's image effects: the after-opaque ones, or the final ones.
void RunImageEffects(RenderLoop& loop, RenderTexture* target, bool afterOpaque);
// Keeps a temporary texture until the camera has rendered.
void KeepTempTexture(RenderLoop& loop, RenderTexture* texture);
// Hands back the textures kept for the camera's render.
void ReleaseTempTextures(RenderLoop& loop);

// Draws every visible object (or queue entry) with the replacement shader;
// with a tag, each material's shader picks the replacement subshader by its
// value of the tag, and materials without the tag or a match are skipped.
void RenderSceneWithShader(const DynamicArray<VisibleNode>& nodes, Shader& shader, const char* tag);
void RenderQueueWithShader(const DynamicArray<RenderQueueEntry>& queue, Shader& shader, const char* tag);

// The per-object LOD fade and inverse scale; "ENABLE_LOD_FADE" is on unless
// the fade is exactly that of objects not fading.
void SetLODFade(GfxDevice& device, float fade, float inverseScale);

// Creates the render loops' keywords and property names (at start-up).
void InitializeRenderLoopKeywords();
int GetLODFadeKeyword();

// The render manager's renderables of one queue range, drawn between the
// queue's draws: each just before the first draw of an equal or higher
// queue index, the rest after the last draw.
class RenderablesWalker {
public:
    RenderablesWalker(const CullResults& results, int rangeStart, int rangeEnd);
    // The next draw's queue index is above every one met so far: the caller
    // flushes its pending batch, then DrawUpTo.
    bool NeedsDrawBefore(int queueIndex) const { return queueIndex > m_Highest; }
    void DrawUpTo(int queueIndex);
    void DrawRemaining();

private:
    const CullResults& m_Results;
    RenderManager::Renderables::const_iterator m_It;
    RenderManager::Renderables::const_iterator m_End;
    int m_RangeEnd;
    int m_Highest;
};
