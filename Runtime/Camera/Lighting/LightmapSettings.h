#pragma once
#include <cstddef>

#include "Runtime/Camera/RenderLoops/LightmapSetup.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture2D.h"

class LightProbes;

// One lightmap index: the lightmap and its indirect partner. The third
// reference has no stored field and stays empty.
struct LightmapData {
    PPtr<Texture2D> lightmap;
    PPtr<Texture2D> indirectLightmap;
    PPtr<Texture2D> thirdLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    static constexpr size_t kMinSerializedByteSize = 2 * 8;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The level's baked lightmaps, their mode and the level's light probes.
// One per level (manager-table slot 20); the render loops read it through
// the lightmap settings view it installs while it is the level's.
class LightmapSettings : public LevelGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    // At most this many lightmaps exist: indices 254 and 255 are never backed.
    static constexpr int kMaxLightmaps = 254;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    // Rebuilds the texture table; the level's own settings install their view.
    void OnAfterLoad(int mode) override;

    LightProbes* GetLightProbes() const;
    void SetLightProbes(PPtr<LightProbes> probes) { m_LightProbes = probes; }
    // Mode 1 (dual) with dual lightmaps in forward asked for.
    bool UseDualLightmapsInForward() const { return m_LightmapsMode == 1 && m_UseDualLightmapsInForward; }
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode);
    void SetUseDualLightmapsInForward(bool use);
    int GetBakedColorSpace() const { return m_BakedColorSpace; }

    const DynamicArray<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    // Replaces the list and rebuilds the texture table.
    void SetLightmaps(const LightmapData* data, int count);
    // Appends up to the 254-lightmap limit; past it, an error names what was
    // dropped and the rest is appended.
    void AppendLightmaps(const LightmapData* data, int count);

    // Three device texture IDs per entry (lightmap, indirect, third), 0 for
    // a reference that does not resolve.
    const TextureID* GetTextureTable() const { return m_TextureIDs.data(); }
    int GetTextureTableEntryCount() const { return m_TableEntryCount; }
    // The render loops' view of these settings.
    const LightmapSettingsView& GetView() const { return m_View; }

    // The level's settings (manager-table slot), or null.
    static LightmapSettings* GetCurrent();
    // Installs the level loader's lightmap calls and their undoing.
    static void InitializeClass();
    static void CleanupClass();

private:
    void RebuildTextureTable();
    void InstallViewIfCurrent();

    PPtr<LightProbes> m_LightProbes;
    DynamicArray<LightmapData> m_Lightmaps{kMemRenderer};
    int m_LightmapsMode = 1;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;

    DynamicArray<TextureID> m_TextureIDs{kMemRenderer};
    int m_TableEntryCount = 0;
    DynamicArray<LightmapEntry> m_ViewEntries{kMemRenderer};
    LightmapSettingsView m_View;
};

LightmapSettings* GetLightmapSettings();

// Marks where light probes were placed at bake time; at run time only its
// enabled flag.
class LightProbeGroup : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(LightProbeGroup, Behaviour)

public:
    LightProbeGroup(MemoryLabel label, ObjectCreationMode mode);
    ~LightProbeGroup() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}
};
