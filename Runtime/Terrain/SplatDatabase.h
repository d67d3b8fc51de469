#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Graphics/Texture2D.h"

class TerrainData;

// One painted texture layer of a terrain.
struct SplatPrototype {
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15, 15};
    Vector2f tileOffset{0, 0};

    static const char* GetTypeString() { return "SplatPrototype"; }
    static constexpr size_t kMinSerializedByteSize = 32;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize");
        transfer.Transfer(tileOffset, "tileOffset");
    }
};

// The splat layers, their alphamaps (four layers per RGBA texture) and the
// base map: all layers blended once, in 16.16 fixed point, for distant
// ground. The base map may be computed on the loading thread; it is
// registered and uploaded on the main thread only (UploadBasemap).
class SplatDatabase {
public:
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    static const char* GetTypeString() { return "SplatDatabase"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Splats, "m_Splats");
        transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

    TerrainData* GetOwner() const { return m_Owner; }

    // Mode bit 2: the threaded after-load already ran (nothing to do then).
    void InitializeAlphamaps(int afterLoadMode);
    Texture2D* GetAlphaTexture(int index) const;
    // Null before the first computation and once something destroyed it.
    Texture2D* GetBasemap() const;
    // The weights of all layers, layer index fastest: (y * A + x) * L + k.
    // May lower the alphamap resolution to alphamap 0's width.
    void GetAlphamaps(std::vector<uint8_t>& weights);
    void RecalculateBasemap(bool upload);
    bool RecalculateBasemapIfDirty();
    void UploadBasemap();
    // A new A x A alphamap of one colour, registered; null when it cannot be made.
    Texture2D* AllocateAlphamap(const ColorRGBAf& colour);
    bool IsBasemapDirty() const { return m_BaseMapDirty; }
    void SetBasemapDirty() { m_BaseMapDirty = true; }

    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;

private:
    int OwnerID() const;

    // Held by address until it is registered, by instance ID after: the
    // engine may destroy registered objects before their owner (shutdown).
    Texture2D* m_BaseMap = nullptr;
    int m_BaseMapID = 0;
    TerrainData* m_Owner;
    bool m_BaseMapDirty = true;
};

