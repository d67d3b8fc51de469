#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"

struct ColorRGBAf;

// A renderer's property overrides: property records that index a float
// array, in the order added. Several records may share a name; lookups take
// the first. The device copies a block's two arrays for the next draws
// (GfxDevice::SetMaterialProperties).
class MaterialPropertyBlock {
public:
    struct Property {
        int nameIndex = -1;   // property ID
        uint8_t rows = 0;     // 1 for floats, vectors and textures; 4 for matrices
        uint8_t cols = 0;     // 1 float or texture, 4 vector, 4 with rows 4 matrix
        uint8_t texDim = 0;   // texture dimension for texture properties
        int arraySize = 1;
        int offset = 0;       // first float in the value array
    };

    // Tag of the constructor that borrows the caller's memory.
    struct BorrowMemory {};

    MaterialPropertyBlock() = default;
    // Copies both arrays.
    MaterialPropertyBlock(const Property* properties, size_t propertyCount, const float* values, size_t valueCount);
    // Refers to both arrays without owning them (a command stream's records):
    // they are never freed nor written; the first addition copies them into
    // owned memory.
    MaterialPropertyBlock(BorrowMemory, Property* properties, size_t propertyCount, float* values,
                          size_t valueCount);

    void Clear();

    // --- Appending, without looking for a record of the name.
    void AddProperty(int nameIndex, int rows, int cols, int arraySize, const float* data);
    void AddPropertyFloat(int nameIndex, float value) { AddProperty(nameIndex, 1, 1, 1, &value); }
    void AddPropertyVector(int nameIndex, const float v[4]) { AddProperty(nameIndex, 1, 4, 1, v); }
    // In linear colour space red, green and blue are converted to linear
    // first: a block does not know which of its vectors are colours.
    void AddPropertyColor(int nameIndex, const ColorRGBAf& color);
    void AddPropertyMatrix(int nameIndex, const float m[16]) { AddProperty(nameIndex, 4, 4, 1, m); }
    // The device texture ID in the single value slot.
    void AddPropertyTexture(int nameIndex, int textureDimension, uint32_t textureID);

    // --- Replacing the first record of the name, else appending. A record of
    // another shape logs "The material property is different from already
    // stored property." and stays as it is.
    void ReplacePropertyTexture(int nameIndex, int textureDimension, uint32_t textureID);
    void ReplacePropertyVector(int nameIndex, const float v[4]);
    void ReplacePropertyFloat(int nameIndex, float value) { ReplacePartialFloatProperty(nameIndex, 1, 0, value); }
    // Component `component` of a 1 x `cols` property; a new one holds 0 in
    // its other components.
    void ReplacePartialFloatProperty(int nameIndex, int cols, int component, float value);
    // The value converted to linear in linear colour space, whatever the
    // component.
    void ReplacePartialFloatColorProperty(int nameIndex, int cols, int component, float value);

    // --- Lookups: the first record of the name (and shape).
    const float* FindProperty(int nameIndex, int rows, int cols) const;
    const float* GetFloat(int nameIndex) const { return FindProperty(nameIndex, 1, 1); }
    const float* GetVector(int nameIndex) const { return FindProperty(nameIndex, 1, 4); }
    // False when there is no 1 x 4 record of the name; red, green and blue
    // back in gamma space in linear colour space.
    bool GetColor(int nameIndex, ColorRGBAf& out) const;

    const DynamicArray<Property>& GetProperties() const { return m_Properties; }
    const DynamicArray<float>& GetValues() const { return m_Values; }

    // What the blocks ask for the active colour space (1 linear); the shader
    // system installs its answer. Until then, and with null, gamma.
    using ColorSpaceQuery = int (*)();
    static void SetColorSpaceQuery(ColorSpaceQuery query);
    static bool IsLinearColorSpace();

private:
    Property* FindFirst(int nameIndex);
    // Appends the record with room for its values, copying borrowed arrays
    // into owned memory first; the new values' start.
    float* Append(int nameIndex, int rows, int cols, int arraySize);
    void MakeOwned();

    DynamicArray<Property> m_Properties{kMemDynamicArray};
    DynamicArray<float> m_Values{kMemDynamicArray};
};
