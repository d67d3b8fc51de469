#include "Runtime/Camera/Lighting/ForwardLightCache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightProbes.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BaseRenderer.h"

namespace {

bool SameBits(const ColorRGBAf& a, const ColorRGBAf& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

void PutVector(float out[3], const Vector3f& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Grows the buffer by bytes left to be written, at least doubling its
// storage when it must move.
uint8_t* Extend(LightSetupBuffer& buffer, size_t bytes) {
    const size_t at = buffer.size();
    if (at + bytes > buffer.capacity()) buffer.Reserve(std::max(at + bytes, 2 * buffer.capacity()));
    buffer.ResizeUninitialized(at + bytes);
    return buffer.data() + at;
}

uint32_t HashWords(const void* bytes, size_t size) {
    uint32_t h = 0x9E3779B9u;
    for (size_t at = 0; at + 4 <= size; at += 4) {
        uint32_t word;
        std::memcpy(&word, static_cast<const uint8_t*>(bytes) + at, sizeof(word));
        h = (h ^ word) * 0x01000193u;
        h ^= h >> 15;
    }
    h *= 0x85EBCA6Bu;
    return h ^ (h >> 13);
}

size_t HintIndex(const BaseRenderer* renderer, size_t mask) {
    const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(renderer));
    return size_t((address >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

size_t SlotsFor(size_t keys) {
    size_t slots = 16;
    while (slots < 2 * keys) slots *= 2;
    return slots;
}

// How many runs back a choice taken is kept when the table is rebuilt: the
// opaque and the transparent run of a camera's last two frames.
constexpr uint32_t kRunsKept = 4;

}  // namespace

void ForwardLightCache::Forget() {
    for (Entry& entry : m_Entries) entry.lastRun = 0;
    m_Used = 0;
}

ForwardLightCache::Entry& ForwardLightCache::Find(const Key& key, uint32_t hash, size_t used) {
    const size_t mask = m_Entries.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Entry& entry = m_Entries[at];
        if (entry.lastRun == 0) return entry;
        if (entry.hash == hash && std::memcmp(&entry.key, &key, used) == 0) return entry;
    }
}

void ForwardLightCache::Rebuild(size_t slots) {
    m_Moved.swap(m_Entries);
    m_Entries.assign(slots, Entry());
    m_Hints.assign(slots, 0);
    m_Used = 0;
    for (const Entry& entry : m_Moved) {
        if (entry.lastRun == 0 || m_Run - entry.lastRun > kRunsKept) continue;
        Find(entry.key, entry.hash, sizeof(entry.key)) = entry;
        ++m_Used;
    }
    m_Moved.clear();
}

void ForwardLightCache::BeginRun(const CulledLightSet& set, size_t visibleCount, bool lightmapsModeIsOne,
                                 int pixelLightCount, const ColorRGBAf& ambient) {
    m_Scratch.clear();
    for (const CulledLight& culled : set.lights) {
        LightState state;
        std::memset(&state, 0, sizeof(state));
        const Light& light = *culled.light;
        state.light = &light;
        const ColorRGBAf& color = light.GetColor();
        state.color[0] = color.r;
        state.color[1] = color.g;
        state.color[2] = color.b;
        state.color[3] = color.a;
        state.intensity = light.GetIntensity();
        state.range = light.GetRange();
        PutVector(state.position, light.GetWorldPosition());
        if (light.GetType() == kLightDirectional) PutVector(state.direction, light.GetDirectionTowardsLight());
        state.type = light.GetType();
        state.shadowType = light.GetShadowType();
        state.renderMode = light.GetRenderMode();
        state.culledType = culled.type;
        state.culledRenderMode = culled.renderMode;
        state.lightmappingMode = culled.lightmappingMode;
        state.cullingMask = culled.cullingMask;
        state.flags = (culled.hasCookie ? 1 : 0) | (culled.offScreen ? 2 : 0);
        m_Scratch.push_back(state);
    }
    const bool linear = GetRenderingEnvironment().GetActiveColorSpace() == 1;
    const int maxVertexLights = GetGraphicsCaps().fixedFunctionLightLimit;
    const bool same = m_HasRun && m_Scratch.size() == m_Lights.size() &&
                      (m_Lights.empty() ||
                       std::memcmp(m_Scratch.data(), m_Lights.data(), m_Lights.size() * sizeof(LightState)) == 0) &&
                      set.hasMainLight == m_HasMainLight && lightmapsModeIsOne == m_LightmapsModeIsOne &&
                      pixelLightCount == m_PixelLightCount && SameBits(ambient, m_Ambient) && linear == m_Linear &&
                      maxVertexLights == m_MaxVertexLights;
    if (++m_Run == 0) {
        // The run count wrapped: no stamp can be told from another.
        m_Run = 1;
        Forget();
    }
    if (!same) Forget();
    const size_t slots = SlotsFor(visibleCount);
    if (m_Entries.size() < slots) {
        Rebuild(slots);
    } else if (2 * m_Used > m_Entries.size()) {
        // Over half full: drop what no recent run took, and grow if the
        // rest still fills a quarter.
        Rebuild(m_Entries.size());
        if (4 * m_Used > m_Entries.size()) Rebuild(2 * m_Entries.size());
    }
    m_Lights.swap(m_Scratch);
    m_HasRun = true;
    m_HasMainLight = set.hasMainLight;
    m_LightmapsModeIsOne = lightmapsModeIsOne;
    m_PixelLightCount = pixelLightCount;
    m_Ambient = ambient;
    m_Linear = linear;
    m_MaxVertexLights = maxVertexLights;
    m_Kept = m_Made = 0;
}

void ForwardLightCache::Collect(LightSetupBuffer& buffer, const int* lightIndices, int count,
                                const CulledLightSet& set, const VisibleNode& node, bool objectLightmapped,
                                bool lightmapsModeIsOne, bool vertexLitFallback, int pixelLightCount,
                                bool noAdditivePass, const ColorRGBAf& ambient) {
    const BaseRenderer& renderer = *node.renderer;
    const bool keepable = m_HasRun && !m_Entries.empty() && set.lights.size() == m_Lights.size() &&
                          lightmapsModeIsOne == m_LightmapsModeIsOne && pixelLightCount == m_PixelLightCount &&
                          SameBits(ambient, m_Ambient) && count <= kMaxListed &&
                          !RendererUsesLightProbes(renderer);
    if (!keepable) {
        ++m_Made;
        CollectForwardLights(buffer, lightIndices, count, set, node, objectLightmapped, lightmapsModeIsOne,
                             vertexLitFallback, pixelLightCount, noAdditivePass, ambient);
        return;
    }
    Key key;
    std::memset(&key, 0, sizeof(key));
    bool positional = false;
    for (int i = 0; i < count; ++i) {
        key.listed[i] = lightIndices[i];
        positional |= m_Lights[size_t(lightIndices[i])].type != kLightDirectional;
    }
    if (positional) {
        PutVector(key.center, node.transformInfo.worldAABB.center);
        PutVector(key.extent, node.transformInfo.localAABB.extent);
        key.invScale = node.transformInfo.invScale;
    }
    key.layerMask = 1u << (node.layer & 31);
    key.flags = (objectLightmapped ? 1u : 0u) | (vertexLitFallback ? 2u : 0u) | (noAdditivePass ? 4u : 0u);
    key.count = count;

    // The listed words past count are zero in every key of that count, so
    // only the words in use are hashed and compared. Under directional
    // lights alone the place and scale are zero too: the hash starts after
    // them (such a key never equals one with a positional light, whose list
    // differs).
    const size_t used = offsetof(Key, listed) + size_t(count) * sizeof(key.listed[0]);
    uint32_t& hint = m_Hints[HintIndex(&renderer, m_Hints.size() - 1)];
    Entry* hinted = hint != 0 ? &m_Entries[hint - 1] : nullptr;
    if (hinted && (hinted->lastRun == 0 || std::memcmp(&hinted->key, &key, used) != 0)) hinted = nullptr;
    uint32_t hash = 0;
    if (!hinted) {
        const size_t hashed = positional ? 0 : offsetof(Key, layerMask);
        hash = HashWords(reinterpret_cast<const uint8_t*>(&key) + hashed, used - hashed);
    }
    Entry& entry = hinted ? *hinted : Find(key, hash, used);
    hint = uint32_t(&entry - m_Entries.data()) + 1;
    const CulledLight* const first = set.lights.data();
    const size_t at = buffer.size();
    if (entry.lastRun != 0) {
        ++m_Kept;
        entry.lastRun = m_Run;
        const int lights = entry.setup.pixelLightCount + entry.setup.vertexLightCount;
        uint8_t* out = Extend(buffer, sizeof(ObjectLightSetup) + size_t(lights) * sizeof(const CulledLight*));
        ObjectLightSetup setup = entry.setup;
        setup.mainLight = entry.mainIndex >= 0 ? first + entry.mainIndex : nullptr;
        std::memcpy(out, &setup, sizeof(setup));
        for (int i = 0; i < lights; ++i) {
            const CulledLight* light = first + entry.lights[i];
            std::memcpy(out + sizeof(setup) + size_t(i) * sizeof(light), &light, sizeof(light));
        }
        return;
    }
    ++m_Made;
    CollectForwardLights(buffer, lightIndices, count, set, node, objectLightmapped, lightmapsModeIsOne,
                         vertexLitFallback, pixelLightCount, noAdditivePass, ambient);
    const ObjectLightSetup& made = GetObjectLightSetup(buffer, at);
    const int lights = made.pixelLightCount + made.vertexLightCount;
    // A full table takes no more choices until the next run rebuilds it.
    if (lights > 2 * kMaxListed || 2 * (m_Used + 1) > m_Entries.size()) return;
    ++m_Used;
    entry.hash = hash;
    entry.lastRun = m_Run;
    entry.key = key;
    entry.setup = made;
    entry.setup.mainLight = nullptr;
    entry.mainIndex = made.mainLight ? int32_t(made.mainLight - first) : -1;
    for (int i = 0; i < lights; ++i) entry.lights[i] = int32_t(made.GetLights()[i] - first);
}
