#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Shaders/OrvanPropertySheet.h"
#include "Runtime/Shaders/Shader.h"

class ChannelAssigns;
class ThreadSharedObject;
namespace Tintwork {
class PropertySheet;
class Pass;
}  // namespace Tintwork

// A shader bound to property values and keywords (class 21). The saved
// properties are what is stored; the live sheet (built lazily from the
// shader's defaults with the saved values over them) is what passes read.
// Setters write the saved entry only when there is one: a value of a
// property the shader does not declare lives in the sheet until the next
// build. Main thread only.
class Material : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Material, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    using KeywordList = std::vector<EngineString, STLAllocator<EngineString, kMemShader>>;

    Material(MemoryLabel label, ObjectCreationMode mode);
    ~Material() override;

    void Reset() override;
    void OnAfterLoad(int mode) override;

    // --- Creation
    // A runtime material, Reset and after-loaded in the awake mode.
    static Material* CreateEmpty(int awakeMode = kAfterLoadCreatedFromCode, MemoryLabel label = kMemBaseObject);
    // Named after the shader, with its properties; null for no shader.
    static Material* CreateMaterial(Shader* shader, int hideFlags);
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);
    // The hidden material of empty renderer slots (no shader: the error shader).
    static Material* GetDefault();
    // A hidden "Diffuse" material (the error shader when there is none).
    static Material* GetDefaultDiffuse();
    // The copy made for a renderer (instance ID, 0 for none), reused while it
    // lives; with no renderer a shared material is answered as it is.
    static Material* GetInstantiatedMaterial(Material* material, int rendererInstanceID);
    // Makes the copy of a procedural material (its module installs it).
    using ProceduralCloneFunction = Material* (*)(Material& source);
    static void SetProceduralCloneFunction(ProceduralCloneFunction function);

    // --- Shader and keywords
    // The resolved shader, else the error shader (which may be null).
    Shader* GetShader() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    // Null only stores none; a shader rebuilds the properties.
    void SetShader(Shader* shader);
    void SetShaderKeywords(const KeywordList& keywords);
    const KeywordList& GetShaderKeywords() const { return m_ShaderKeywords; }
    ShaderKeywordSet GetShaderKeywordSet() const { return m_KeywordSet; }

    // --- Passes: the channels the draw feeds, or null (no such pass or
    // subshader, no sheet, or the pass draws nothing). g_ShaderKeywords is as
    // before when they return, also by an exception.
    const ChannelAssigns* SetPass(int passIndex, int subShaderIndex = 0);
    const ChannelAssigns* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex);
    const ChannelAssigns* SetShadowCasterPass(int subShaderIndex);
    const ChannelAssigns* SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex);
    const ChannelAssigns* SetShadowCollectorPass(int subShaderIndex);
    const ChannelAssigns* SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex);
    // The passes of the active subshader; 0 without a runtime shader.
    int GetPassCount();

    // --- Values
    void SetColor(int id, const ColorRGBAf& color);
    void SetColorIndexed(int id, int component, float value);
    void SetFloat(int id, float value);
    void SetMatrix(int id, const float m[16]);
    void SetTexture(int id, Texture* texture);
    void SetTextureOffset(int id, float x, float y);
    void SetTextureScale(int id, float x, float y);
    // 0 scale.x, 1 scale.y, 2 offset.x, 3 offset.y.
    void SetTextureScaleAndOffsetIndexed(int id, int component, float value);
    ColorRGBAf GetColor(int id);
    float GetFloat(int id);
    Texture* GetTexture(int id);
    Vector2f GetTextureScale(int id);
    bool HasProperty(int id);
    void CopyPropertiesFromMaterial(Material& other);

    // --- Queue and tags
    int GetRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    // The tag's value in the resolved shader (the active subshader only, or
    // the first subshader that has it), else the default.
    EngineString GetTag(const char* tagName, bool currentSubShaderOnly, const EngineString& defaultValue) const;

    // --- State
    // Null until built; the material holds one reference.
    Tintwork::PropertySheet* GetProperties() const { return m_Properties; }
    // Ensures the sheet; null when neither the shader nor the error shader
    // gives one.
    Tintwork::PropertySheet* GetPropertiesEnsured();
    OrvanPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const OrvanPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    int GetOwnerRenderer() const { return m_OwnerRenderer; }
    uint32_t GetStateHash() const { return m_StateHash; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }
    bool AreDisplayListsStale() const { return m_DisplayListsStale; }
    void SetDisplayListsStale() { m_DisplayListsStale = true; }

    void BuildProperties();
    void BuildShaderKeywordSet();
    void UpdateHashes();
    void UpdateHashesOnPropertyChange(int id);
    void InvalidateDisplayLists();
    // Drops the sheet and marks the display lists stale (shutdown).
    void ReleaseProperties();
    // Adds the shader's missing declarations to the saved properties when
    // there is no sheet (before writing).
    void CompleteSavedProperties();

    // Every loaded material: display lists, hashes, sheets.
    static void ReleaseAllDisplayLists();
    static void RecomputeAllHashes();
    static void ReleaseAllProperties();

private:
    struct DisplayListRecord {
        std::vector<ThreadSharedObject*> lists;
        ThreadSharedObject* first = nullptr;
        ThreadSharedObject* second = nullptr;
    };

    void ReleaseSheet();
    // The shader m_Shader resolves to, without the error-shader fallback.
    Shader* GetResolvedShader() const { return m_Shader.Get(); }
    const ChannelAssigns* ApplyPassOf(Tintwork::Pass* pass, Shader* shader, bool invalidateDisplayLists);
    static Tintwork::Pass* GetPass(Shader* shader, int passIndex, int subShaderIndex);

    PPtr<Shader> m_Shader;
    Tintwork::PropertySheet* m_Properties = nullptr;
    bool m_DisplayListsStale = true;
    std::vector<DisplayListRecord> m_DisplayLists;
    int m_CustomRenderQueue = -1;
    int m_OwnerRenderer = 0;
    OrvanPropertySheet m_SavedProperties;
    KeywordList m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateHash = 0;
};
