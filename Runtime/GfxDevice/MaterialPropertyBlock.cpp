#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

MaterialPropertyBlock::MaterialPropertyBlock(const Property* properties, size_t propertyCount, const float* values,
                                             size_t valueCount) {
    m_Properties.Reserve(propertyCount);
    for (size_t i = 0; i < propertyCount; ++i) m_Properties.push_back(properties[i]);
    m_Values.Reserve(valueCount);
    for (size_t i = 0; i < valueCount; ++i) m_Values.push_back(values[i]);
}

void MaterialPropertyBlock::Clear() {
    m_Properties.Clear();
    m_Values.Clear();
}

void MaterialPropertyBlock::AddProperty(int nameIndex, int rows, int cols, int arraySize, const float* data) {
    Property p;
    p.nameIndex = nameIndex;
    p.rows = uint8_t(rows);
    p.cols = uint8_t(cols);
    p.arraySize = arraySize;
    p.offset = int(m_Values.size());
    m_Properties.push_back(p);
    const int count = rows * cols * arraySize;
    for (int i = 0; i < count; ++i) m_Values.push_back(data[i]);
}
