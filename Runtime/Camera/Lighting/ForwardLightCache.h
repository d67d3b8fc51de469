#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Camera/Lighting/VertexLights.h"
#include "Runtime/Core/Math/Vector3f.h"

class BaseRenderer;

// The forward loop's light choice of each visible renderer, kept from one
// run to the next by what it was made from: the renderer's bounds, scale,
// layer and light list (bounds and scale only where a listed light is not
// directional: a directional light's score and lighting do not depend on
// where the object is), the options of the run, and every culled light's
// place, colour, strength, range, mode and direction. Renderers that share
// all of it share the choice. Renderers lit by light probes choose anew.
class ForwardLightCache {
public:
    // Starts a run over the culled lights of a cull of visibleCount renderers
    // with the options CollectForwardLights takes for every object of it;
    // forgets every choice when the lights or the options differ from those
    // of the run before, and those no run took since the one before.
    void BeginRun(const CulledLightSet& set, size_t visibleCount, bool lightmapsModeIsOne, int pixelLightCount,
                  const ColorRGBAf& ambient);

    // As CollectForwardLights, over the set BeginRun was given.
    void Collect(LightSetupBuffer& buffer, const int* lightIndices, int count, const CulledLightSet& set,
                 const VisibleNode& node, bool objectLightmapped, bool lightmapsModeIsOne, bool vertexLitFallback,
                 int pixelLightCount, bool noAdditivePass, const ColorRGBAf& ambient);

    // How many of the last run's choices were taken as kept, and made.
    int GetKeptCount() const { return m_Kept; }
    int GetMadeCount() const { return m_Made; }

private:
    static constexpr int kMaxListed = 8;
    // What a renderer's choice was made from (no padding: compared and
    // hashed as bytes), and the choice, its lights as indices into the set.
    struct Key {
        float center[3];
        float extent[3];
        float invScale;
        uint32_t layerMask;
        uint32_t flags;  // lightmapped, vertex-lit fallback, no additive pass
        int32_t count;
        int32_t listed[kMaxListed];
    };
    struct Entry {
        uint32_t hash = 0;
        uint32_t lastRun = 0;  // 0: an empty slot
        Key key{};
        ObjectLightSetup setup{};
        int32_t mainIndex = -1;
        int32_t lights[2 * kMaxListed] = {};  // the pixel lights, then the vertex lights
    };
    // What one culled light contributes to any choice (no padding: compared
    // as bytes).
    struct LightState {
        const Light* light;
        float color[4];
        float intensity;
        float range;
        float position[3];
        float direction[3];
        int32_t type;
        int32_t shadowType;
        int32_t renderMode;
        int32_t culledType;
        int32_t culledRenderMode;
        int32_t lightmappingMode;
        uint32_t cullingMask;
        int32_t flags;  // cookie, off screen
    };

    // The slot of a key: its own, or the empty one it would take. The keys
    // are compared over their first used bytes.
    Entry& Find(const Key& key, uint32_t hash, size_t used);
    void Forget();
    // Keeps the choices the last run took, in a table of at least slots.
    void Rebuild(size_t slots);

    std::vector<LightState> m_Lights;
    std::vector<LightState> m_Scratch;
    bool m_HasRun = false;
    bool m_HasMainLight = false;
    bool m_LightmapsModeIsOne = false;
    bool m_Linear = false;
    int m_PixelLightCount = 0;
    int m_MaxVertexLights = 0;
    ColorRGBAf m_Ambient{0.f, 0.f, 0.f, 0.f};
    int m_Kept = 0;
    int m_Made = 0;
    uint32_t m_Run = 0;
    // Open addressing, a power of two of slots, at most half of them used.
    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Moved;
    size_t m_Used = 0;
    // The slot (plus one; 0: none) a renderer's choice was last found or
    // made in, by the renderer's address, as many as there are slots: a
    // renderer whose key is the one in that slot takes it without the hash
    // and the probe. Emptied when the table is rebuilt.
    std::vector<uint32_t> m_Hints;
};
