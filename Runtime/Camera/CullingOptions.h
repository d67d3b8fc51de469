#pragma once

class Camera;
class Shader;

// Bits of CullingOptions::cullFlags.
enum CullFlag : int {
    // Cull even when the camera's game object is inactive or the camera disabled.
    kCullFlagForce = 1 << 0,
    kCullFlagOcclusionCull = 1 << 1,
    // Cull lights and shadow casters too.
    kCullFlagNeedsLighting = 1 << 2,
};

// What a caller hands to a camera's cull; plain record, caller-owned.
struct CullingOptions {
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int replacementTag = 0;
    bool replacementTagSet = false;
    int cullFlags = 0;
    // Carried into the results unchanged.
    void* customData = nullptr;
    int customValue = 0;
};
