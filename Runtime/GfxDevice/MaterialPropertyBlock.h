#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"

// A renderer's property overrides: property records that index a float
// array. The device copies a block's two arrays for the next draws
// (GfxDevice::SetMaterialProperties).
class MaterialPropertyBlock {
public:
    struct Property {
        int nameIndex = -1;   // property ID
        uint8_t rows = 0;     // 1 for floats and vectors
        uint8_t cols = 0;     // 1 float, 4 vector, 4 with rows 4 matrix
        uint8_t texDim = 0;   // texture dimension for texture properties
        int arraySize = 1;
        int offset = 0;       // first float in the value array
    };

    MaterialPropertyBlock() = default;
    // Copies both arrays.
    MaterialPropertyBlock(const Property* properties, size_t propertyCount, const float* values, size_t valueCount);

    void Clear();
    void AddProperty(int nameIndex, int rows, int cols, int arraySize, const float* data);
    void AddPropertyFloat(int nameIndex, float value) { AddProperty(nameIndex, 1, 1, 1, &value); }
    void AddPropertyVector(int nameIndex, const float v[4]) { AddProperty(nameIndex, 1, 4, 1, v); }

    const DynamicArray<Property>& GetProperties() const { return m_Properties; }
    const DynamicArray<float>& GetValues() const { return m_Values; }

private:
    DynamicArray<Property> m_Properties{kMemDynamicArray};
    DynamicArray<float> m_Values{kMemDynamicArray};
};
