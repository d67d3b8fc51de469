#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/GammaConversion.h"

namespace {

MaterialPropertyBlock::ColorSpaceQuery s_ColorSpaceQuery = nullptr;

void ReportShapeMismatch() { ErrorString("The material property is different from already stored property."); }

}  // namespace

void MaterialPropertyBlock::SetColorSpaceQuery(ColorSpaceQuery query) { s_ColorSpaceQuery = query; }

bool MaterialPropertyBlock::IsLinearColorSpace() { return s_ColorSpaceQuery && s_ColorSpaceQuery() == 1; }

MaterialPropertyBlock::MaterialPropertyBlock(const Property* properties, size_t propertyCount, const float* values,
                                             size_t valueCount) {
    m_Properties.Reserve(propertyCount);
    for (size_t i = 0; i < propertyCount; ++i) m_Properties.push_back(properties[i]);
    m_Values.Reserve(valueCount);
    for (size_t i = 0; i < valueCount; ++i) m_Values.push_back(values[i]);
}

MaterialPropertyBlock::MaterialPropertyBlock(BorrowMemory, Property* properties, size_t propertyCount, float* values,
                                             size_t valueCount) {
    m_Properties.AssignExternal(properties, propertyCount);
    m_Values.AssignExternal(values, valueCount);
}

void MaterialPropertyBlock::Clear() {
    // Owned storage stays for the properties added next (blocks are mostly
    // emptied and filled again every frame); borrowed storage is let go.
    if (m_Properties.owns_data())
        m_Properties.Resize(0);
    else
        m_Properties.Clear();
    if (m_Values.owns_data())
        m_Values.Resize(0);
    else
        m_Values.Clear();
}

void MaterialPropertyBlock::MakeOwned() {
    // Reserving on a borrowed array copies it into owned memory.
    if (!m_Properties.owns_data()) m_Properties.Reserve(m_Properties.size());
    if (!m_Values.owns_data()) m_Values.Reserve(m_Values.size());
}

float* MaterialPropertyBlock::Append(int nameIndex, int rows, int cols, int arraySize) {
    MakeOwned();
    Property p;
    p.nameIndex = nameIndex;
    p.rows = uint8_t(rows);
    p.cols = uint8_t(cols);
    p.arraySize = arraySize;
    p.offset = int(m_Values.size());
    m_Properties.push_back(p);
    const size_t count = size_t(rows) * size_t(cols) * size_t(arraySize > 0 ? arraySize : 0);
    m_Values.Resize(m_Values.size() + count);
    return m_Values.data() + p.offset;
}

void MaterialPropertyBlock::AddProperty(int nameIndex, int rows, int cols, int arraySize, const float* data) {
    float* values = Append(nameIndex, rows, cols, arraySize);
    const size_t count = size_t(rows) * size_t(cols) * size_t(arraySize > 0 ? arraySize : 0);
    if (count) std::memcpy(values, data, count * sizeof(float));
}

void MaterialPropertyBlock::AddPropertyColor(int nameIndex, const ColorRGBAf& color) {
    float v[4] = {color.r, color.g, color.b, color.a};
    if (IsLinearColorSpace()) {
        for (int i = 0; i < 3; ++i) v[i] = GammaToLinear(v[i]);
    }
    AddProperty(nameIndex, 1, 4, 1, v);
}

void MaterialPropertyBlock::AddPropertyTexture(int nameIndex, int textureDimension, uint32_t textureID) {
    float* slot = Append(nameIndex, 1, 1, 1);
    std::memcpy(slot, &textureID, sizeof(textureID));
    m_Properties[m_Properties.size() - 1].texDim = uint8_t(textureDimension);
}

MaterialPropertyBlock::Property* MaterialPropertyBlock::FindFirst(int nameIndex) {
    for (Property& p : m_Properties) {
        if (p.nameIndex == nameIndex) return &p;
    }
    return nullptr;
}

void MaterialPropertyBlock::ReplacePropertyTexture(int nameIndex, int textureDimension, uint32_t textureID) {
    Property* found = FindFirst(nameIndex);
    if (!found) {
        AddPropertyTexture(nameIndex, textureDimension, textureID);
        return;
    }
    if (found->rows != 1 || found->cols != 1 || found->arraySize != 1) {
        ReportShapeMismatch();
        return;
    }
    const size_t index = size_t(found - m_Properties.data());
    MakeOwned();
    Property& p = m_Properties[index];
    std::memcpy(&m_Values[size_t(p.offset)], &textureID, sizeof(textureID));
    p.texDim = uint8_t(textureDimension);
}

void MaterialPropertyBlock::ReplacePropertyVector(int nameIndex, const float v[4]) {
    Property* found = FindFirst(nameIndex);
    if (!found) {
        AddPropertyVector(nameIndex, v);
        return;
    }
    if (found->rows != 1 || found->cols != 4 || found->arraySize != 1) {
        ReportShapeMismatch();
        return;
    }
    const int offset = found->offset;
    MakeOwned();
    std::memcpy(&m_Values[size_t(offset)], v, 4 * sizeof(float));
}

void MaterialPropertyBlock::ReplacePartialFloatProperty(int nameIndex, int cols, int component, float value) {
    if (cols < 1 || cols > 4 || component < 0 || component >= cols) return;
    Property* found = FindFirst(nameIndex);
    if (!found) {
        float values[4] = {0.f, 0.f, 0.f, 0.f};
        values[component] = value;
        AddProperty(nameIndex, 1, cols, 1, values);
        return;
    }
    if (found->rows != 1 || found->cols != cols || found->arraySize != 1) {
        ReportShapeMismatch();
        return;
    }
    const int offset = found->offset;
    MakeOwned();
    m_Values[size_t(offset + component)] = value;
}

void MaterialPropertyBlock::ReplacePartialFloatColorProperty(int nameIndex, int cols, int component, float value) {
    ReplacePartialFloatProperty(nameIndex, cols, component, IsLinearColorSpace() ? GammaToLinear(value) : value);
}

const float* MaterialPropertyBlock::FindProperty(int nameIndex, int rows, int cols) const {
    for (const Property& p : m_Properties) {
        if (p.nameIndex == nameIndex && p.rows == rows && p.cols == cols) return m_Values.data() + p.offset;
    }
    return nullptr;
}

bool MaterialPropertyBlock::GetColor(int nameIndex, ColorRGBAf& out) const {
    const float* v = FindProperty(nameIndex, 1, 4);
    if (!v) return false;
    out = ColorRGBAf(v[0], v[1], v[2], v[3]);
    if (IsLinearColorSpace()) {
        out.r = LinearToGamma(out.r);
        out.g = LinearToGamma(out.g);
        out.b = LinearToGamma(out.b);
    }
    return true;
}
