#pragma once
#include <cstdint>

class BaseRenderer;

// One cullable renderer as the culling scene and the intermediate-renderer
// lists keep it; its world bounds sit at the same index of a parallel array.
struct SceneNode {
    BaseRenderer* renderer = nullptr;  // null for an emptied node
    int layer = 0;
    int databaseIndex = -1;  // static occlusion object index, -1 for none
    int lodGroupIndex = 0;
    int lodMask = 0;  // 0: not in an LOD group
    uint8_t needsWillRenderObject = 0;  // the game object wants "OnWillRenderObject"
    uint8_t boundsDirty = 0;            // queued for a bounds refresh
    uint8_t pendingRemoval = 0;         // removal deferred while the scene is locked
    uint8_t spare = 0;
};
