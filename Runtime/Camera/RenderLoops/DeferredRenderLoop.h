#pragma once
#include <cstdint>

#include "Runtime/Camera/Lighting/CulledLight.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

class BaseRenderer;
class LightList;
class Mesh;
class RenderTexture;

// Stencil bits of the deferred base pass.
enum : int {
    kPrepassStencilDrawn = 128,       // drawn by the base pass
    kPrepassStencilAllLights = 64,    // neither lightmapped nor lit by probes
    kPrepassStencilNoShadows = 32,    // beyond the shadow distance
    kPrepassStencilLightVolume = 16,  // scratch: inside a light volume
};

// Stencil bits 3..0 for the first four layers some light leaves out.
struct LayerStencilTable {
    int32_t mask = 0;
    int32_t bits[32];
    int32_t count = 0;
};
LayerStencilTable BuildLayerStencilTable(uint32_t mask);
// The layers at least one light of the list leaves out (lights with an empty
// culling mask ignored; none: 0).
uint32_t ComputeExcludedLayerMask(const LightList& lights);
// The stencil bits of the layers outside a light's culling mask.
int LayerStencilBits(const LayerStencilTable& table, uint32_t lightCullingMask);

// The base-pass stencil reference of a renderer.
int PrepassBaseStencilRef(const BaseRenderer& renderer, bool probesInUse, bool inShadowRange,
                          const LayerStencilTable& table);

// A point light's volume: the fine sphere for a screen rectangle more than a
// quarter of the viewport high, else the icosahedron.
const char* PointLightMeshName(float screenRectHeight);

// The order of the deferred opaque queue.
bool PrepassEntryLess(const RenderQueueEntry& a, const RenderQueueEntry& b);

// The stencil passes one light draws: (read mask, reference) of each, and
// whether the pass is the lightmapped objects' second one.
struct PrepassLightPass {
    int readMask;
    int reference;
    bool second;
};
// The passes of a light of lightmapping mode f (0 real time, 1 automatic, 2
// baked), given the layer bits it leaves out; returns the count (1 or 2).
int PrepassLightPasses(int lightmapping, bool dualLightmaps, int layerBits, PrepassLightPass out[2]);

// Deferred lighting of the opaque queue: a base pass of normals and stencil
// marks, the on-screen lights into a light buffer, and a final pass that
// combines them. Entries without a deferred subshader go to `leftover` for
// the forward loop. The depth texture is the normals buffer's target.
// What the deferred loop leaves for the objects drawn after it: its depth
// texture (the normals buffer itself when not separate) and its combined
// depth-normals texture, each null when it made none.
struct PrepassDepthTextures {
    RenderTexture* depth = nullptr;
    RenderTexture* depthNormals = nullptr;
    bool depthIsSeparate = false;
    // The main directional light's shadows, kept until the camera's render
    // ends; null when it cast none.
    RenderTexture* mainShadowMap = nullptr;
};
struct PrepassRenderLoop {
    static void Run(RenderLoop& loop, DynamicArray<RenderQueueEntry>& queue,
                    DynamicArray<RenderQueueEntry>& leftover, const CulledLightSet& culledLights, bool linear,
                    PrepassDepthTextures* depthTextures = nullptr);
};
