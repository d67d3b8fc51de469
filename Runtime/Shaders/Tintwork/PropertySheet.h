#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"

class Material;
class Texture;
class BuiltinShaderParamValues;

namespace Tintwork {

// The values a shader's properties take: of one material, of a shader's
// defaults (which material sheets are copied from), or the one global sheet.
// Values are looked up own sheet first, then the global sheet, then the
// device's built-in values, else a shared default; every lookup tells where
// its value came from (ShaderPropertyValueSource). Built-in IDs are never
// stored. Texture properties keep their "<name>_ST" (scale, offset) and
// "<name>_TexelSize" vectors up to date.
//
// Written on the main thread; shared with the graphics side through the
// atomic reference count (release, never delete).
class PropertySheet : public ThreadSharedObject, public ShaderPropertySource {
public:
    PropertySheet();
    // A deep copy without an owner: the texture entries keep their textures,
    // scale, offset and vectors.
    PropertySheet(const PropertySheet& other);
    ~PropertySheet() override;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // The material whose display lists depend on the texture entries.
    void SetOwner(Material* material) { m_Owner = material; }
    Material* GetOwner() const { return m_Owner; }
    // What a texture-entry change calls with the owner (the materials mark
    // their display lists stale); none by default.
    using OwnerChangedFunction = void (*)(Material& owner);
    static void SetOwnerChangedFunction(OwnerChangedFunction function);

    // Setters insert a missing ID and overwrite otherwise.
    void SetFloat(int id, float value);
    void SetVector(int id, const float value[4]);
    void SetVector4(int id, float x, float y, float z, float w);
    // A missing vector starts as (0, 0, 0, 0).
    void SetVectorComponent(int id, int component, float value);
    // A matrix is an array of 16.
    void SetArray(int id, int count, const float* values);
    void SetTexture(int id, Texture* texture);
    // A bare 2D device texture the renderer made itself (invalid for none).
    void SetTextureWithUVScale(int id, TextureID texture, int width, int height, float texelWidth,
                               float texelHeight, float uvScaleX, float uvScaleY);
    void SetTextureWithScaleOffset(int id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                   float offsetY);
    void SetTextureScale(int id, float x, float y);
    void SetTextureOffset(int id, float x, float y);
    // 0 scale.x, 1 scale.y, 2 offset.x, 3 offset.y.
    void SetTextureScaleOffsetComponent(int id, int component, float value);
    void SetBuffer(int id, uint64_t handle);
    // Registers a copy of an entry under the ID (a shader's declared texture
    // property), replacing one there was.
    void AddTexEnv(int id, const TexEnv& entry);
    void AddGammaColor(int id) { m_GammaColors.insert(id); }
    bool IsGammaColor(int id) const { return m_GammaColors.count(id) != 0; }

    // This sheet only.
    bool HasProperty(int id) const;
    TexEnv* FindTexEnv(int id);
    const TexEnv* FindTexEnv(int propertyID) const override;
    float GetFloatOrZero(int id) const;
    const float* GetVectorOrZero(int id) const;
    uint64_t GetBufferOrZero(int id) const;
    // Null with a count of 0 when absent.
    const float* GetArray(int id, int& count) const;
    size_t GetMemoryUsage() const;

    // Own sheet, global sheet, device built-ins, default. `sheet` may be null
    // (the global sheet and the built-ins only).
    static const float* GetFloatValue(const PropertySheet* sheet, int id, int& source);
    static const float* GetVectorValue(const PropertySheet* sheet, int id, int& source);
    static const float* GetArrayValue(const PropertySheet* sheet, int id, int wantedCount, int& usableCount,
                                      int& source);
    static const uint64_t* GetBufferValue(const PropertySheet* sheet, int id, int& source);
    // Never null: the default entry of the wanted dimension when nothing
    // fits (5 wants any).
    static const TexEnv* GetTexEnv(const PropertySheet* sheet, int id, int wantedDimension, int& source);
    // (dimension, tex-gen) of the entry; (-1, -1) when there is none.
    static void GetTextureInfo(const PropertySheet* sheet, int id, int& dimension, int& texGen);

    // ShaderPropertySource: the same lookups with this sheet first; textures
    // at any dimension.
    const float* GetFloatValue(int propertyID, int& source) const override;
    const float* GetVectorValue(int propertyID, int& source) const override;
    const float* GetArrayValue(int propertyID, int requestedFloats, int& outFloats, int& source) const override;
    uint64_t GetBufferValue(int propertyID, int& source) const override;
    const TexEnv* GetTexEnv(int propertyID, int textureIndex, int& source) const override;
    void PrepareTexEnvData(int propertyID, int dimension, int matrixPropertyID, TexEnvData& out,
                           int& source) const override;
    void OnTexEnvChanged() override;

    // Read-only walks for the materials' saved properties and the tests.
    const std::map<int, float>& GetFloats() const { return m_Floats; }
    const std::map<int, Vector4f>& GetVectors() const { return m_Vectors; }
    struct TextureRecord {
        TexEnv* texEnv = nullptr;
        float* scaleOffset = nullptr;
        float* texelSize = nullptr;
    };
    const std::map<int, TextureRecord>& GetTextures() const { return m_Textures; }

protected:
    void DestroyShared() override;

private:
    struct ArrayRecord {
        int offset = 0;
        int count = 0;
    };

    TextureRecord& GetOrCreateTexEnv(int id);
    void CreateTexEnvVectors(int id, TextureRecord& record);
    // Binds the texture (or none) with its texel size and reports a
    // dimension the property does not take.
    void BindTexture(int id, TextureRecord& record, Texture* texture);
    static void WriteScaleOffset(TextureRecord& record);

    std::map<int, float> m_Floats;
    std::map<int, Vector4f> m_Vectors;  // nodes never move: texture records point into it
    std::map<int, ArrayRecord> m_Arrays;
    std::vector<float> m_FloatBuffer;
    std::map<int, TextureRecord> m_Textures;
    std::set<int> m_GammaColors;
    std::map<int, uint64_t> m_Buffers;
    Material* m_Owner = nullptr;
};

// The process-wide global sheet: created (and installed as the device's
// global property source) by CreateGlobalPropertySheet at shader-system
// start-up, released by ReleaseGlobalPropertySheet. Null outside.
PropertySheet* GetGlobalPropertySheet();
PropertySheet& CreateGlobalPropertySheet();
void ReleaseGlobalPropertySheet();

// The entry of dimension 0..5 that a texture lookup finding nothing gives.
const TexEnv& GetDefaultTexEnv(int dimension);

// What devices call to bind a program's texture parameter: the entry at any
// dimension, and its (dimension, tex-gen).
const TexEnv* FindTexEnvForParam(int nameID, const PropertySheet* sheet);
void GetTextureParamInfo(int nameID, const PropertySheet* sheet, int& dimension, int& texGen);

}  // namespace Tintwork
