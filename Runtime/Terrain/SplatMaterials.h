#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/PPtr.h"

class Material;
class Shader;
class TerrainData;

// The terrain shaders and the one error; data contracts with the built-in shaders.
inline constexpr const char* kSplatFirstPassShaderName = "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass";
inline constexpr const char* kSplatAddPassShaderName = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass";
inline constexpr const char* kSplatBaseMapShaderName = "Diffuse";
inline constexpr const char* kTerrainShadersMissingError =
    "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in Graphics "
    "settings.";

// The base-map material and up to 32 pass materials (four splat layers each)
// of one terrain for one renderer. Materials are made once and re-bound on
// every request; another template material rebuilds them all. Main thread.
class SplatMaterialSet {
public:
    static constexpr int kMaxPasses = 32;

    explicit SplatMaterialSet(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}
    ~SplatMaterialSet() { Cleanup(); }
    SplatMaterialSet(const SplatMaterialSet&) = delete;
    SplatMaterialSet& operator=(const SplatMaterialSet&) = delete;

    void Cleanup();
    void LoadSplatShaders(Material* templateMaterial);
    // Null when not even "Diffuse" exists.
    Material* GetSplatBaseMaterial(Material* templateMaterial);
    // Slots 0 .. passCount - 1 are drawn in order; later slots may hold the
    // materials of an earlier call with more layers.
    Material** GetSplatMaterials(Material* templateMaterial, int& passCount);
    void SetupSplat(Material& material, int channel, int layerIndex, bool withNormal);

    Shader* GetBaseMapShader() const { return m_BaseMapShader; }
    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }
    // How often the shaders were looked up (once per template).
    int GetShaderResolutionCount() const { return m_Resolutions; }

private:
    Material* CreateBaseMaterial();

    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_Passes[kMaxPasses] = {};
    Material* m_BaseMaterial = nullptr;
    // Compared by identity, never dereferenced unchecked.
    int m_TemplateID = 0;
    int m_Resolutions = 0;
};

// A shader by name through the script mapper; null when none.
Shader* FindTerrainShader(const char* name);
