#pragma once
#include <cstdint>

struct TexEnvData;
namespace Tintwork {
struct TexEnv;
}

// Where a looked-up shader value came from.
enum ShaderPropertyValueSource : int {
    kShaderValueFromSheet = 0,    // the sheet itself
    kShaderValueFromGlobal = 1,   // the global sheet
    kShaderValueFromBuiltin = 2,  // the device's built-in values
    kShaderValueNoProperty = 3,   // property ID -1
    kShaderValueNotFound = 4,     // nowhere (a shared zero is returned)
};

// The property lookups that parameter layouts and the device resolve values
// through. The shader system's property sheets implement it; the device never
// needs to know more of them. Value pointers are never null and stay valid
// until the sheet changes.
class ShaderPropertySource {
public:
    virtual ~ShaderPropertySource();

    virtual const float* GetFloatValue(int propertyID, int& source) const = 0;
    // Four floats.
    virtual const float* GetVectorValue(int propertyID, int& source) const = 0;
    // Up to requestedFloats floats of a matrix or array value; outFloats tells
    // how many there are (at most requestedFloats).
    virtual const float* GetArrayValue(int propertyID, int requestedFloats, int& outFloats, int& source) const = 0;
    virtual uint64_t GetBufferValue(int propertyID, int& source) const = 0;
    // The texture property of a texture index; null when found nowhere.
    virtual const Tintwork::TexEnv* GetTexEnv(int propertyID, int textureIndex, int& source) const = 0;

    // The source's own texture entry of a property, not looking further;
    // null when it has none (or keeps no entries).
    virtual const Tintwork::TexEnv* FindTexEnv(int propertyID) const;
    // The record the device binds for a texture property wanted at a
    // dimension (5 any), its matrix from matrixPropertyID when that is not
    // -1. The default resolves GetTexEnv and its entry's own data; a source
    // without the entry gives no texture of that dimension.
    virtual void PrepareTexEnvData(int propertyID, int dimension, int matrixPropertyID, TexEnvData& out,
                                   int& source) const;
    // One of the source's texture entries changed what recorded display
    // lists hold (UV scale, mip bias).
    virtual void OnTexEnvChanged() {}
};

// The process-wide global property sheet. Recorded display lists look a
// refreshed value up in it by property ID when the value had no storage at
// recording time. The shader system installs its global sheet; until then
// there is none and such values read as not found (zero, the identity
// matrix).
const ShaderPropertySource* GetGlobalShaderProperties();
void SetGlobalShaderProperties(const ShaderPropertySource* sheet);
