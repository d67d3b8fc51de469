#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"
#include "Runtime/GfxDevice/TexEnv.h"

bool PropertyNamesSet::Insert(int propertyID, int bytes) {
    auto it = std::lower_bound(names.begin(), names.end(), propertyID);
    if (it != names.end() && *it == propertyID) return false;
    names.insert(it, propertyID);
    valueSize += bytes;
    return true;
}

bool DisplayListPatchInfo::IsEmpty() const {
    return floatPatches.empty() && vectorPatches.empty() && matrixPatches.empty() && bufferPatches.empty() &&
           texturePatches.empty();
}

void DisplayListPatchInfo::Clear() {
    floatPatches.clear();
    vectorPatches.clear();
    matrixPatches.clear();
    bufferPatches.clear();
    texturePatches.clear();
}

namespace {

// Built-in IDs resolve from the device's values, so a program's set of
// properties to track leaves them out.
bool IsTrackedPropertyID(int id) { return id != -1 && uint32_t(id) < uint32_t(kShaderPropBuiltinVectorTag); }

void AddToNames(PropertyNamesSet* names, int id, int bytes) {
    if (names && IsTrackedPropertyID(id)) names->Insert(id, bytes);
}

bool NeedsPatch(int source) {
    return source == kShaderValueFromGlobal || source == kShaderValueFromBuiltin || source == kShaderValueNotFound;
}

int Offset(const uint8_t* at, const uint8_t* start) { return int(at - start); }

// Key of the name index: property ID in the low 32 bits, the constant
// buffer's position (16 bits, -1 for the global list) above it, the record's
// position in its list in the top 16 bits.
uint64_t MakeKey(int propertyID, int cbIndex, int position) {
    return uint64_t(uint32_t(propertyID)) | (uint64_t(uint16_t(int16_t(cbIndex))) << 32) |
           (uint64_t(uint16_t(position)) << 48);
}
int KeyPropertyID(uint64_t key) { return int(uint32_t(key)); }
int KeyCBIndex(uint64_t key) { return int(int16_t(uint16_t(key >> 32))); }
int KeyPosition(uint64_t key) { return int(uint16_t(key >> 48)); }

uint8_t* WriteValue(const GpuProgramParameters::ValueParameter& p, const ShaderPropertySource& props, uint8_t* out,
                    const uint8_t* start, DisplayListPatchInfo* patchInfo) {
    int source = kShaderValueNotFound;
    if (p.m_RowCount == 1 && p.m_ArraySize < 2) {
        float v[4] = {0.f, 0.f, 0.f, 0.f};
        const float* value;
        if (p.m_ColCount == 1) {
            value = props.GetFloatValue(p.m_Name, source);
            v[0] = value[0];
            if (patchInfo && NeedsPatch(source))
                patchInfo->floatPatches.push_back({p.m_Name, source == kShaderValueNotFound ? nullptr : value,
                                                   Offset(out, start)});
        } else {
            value = props.GetVectorValue(p.m_Name, source);
            std::memcpy(v, value, sizeof(v));
            if (patchInfo && NeedsPatch(source))
                patchInfo->vectorPatches.push_back({p.m_Name, source == kShaderValueNotFound ? nullptr : value,
                                                    Offset(out, start)});
        }
        std::memcpy(out, v, sizeof(v));
        return out + sizeof(v);
    }
    const int requested = std::max(p.m_ArraySize * p.m_RowCount * p.m_ColCount, 16);
    int count = 0;
    const float* value = props.GetArrayValue(p.m_Name, requested, count, source);
    count = std::clamp(count, 0, requested);
    const int32_t count32 = count;
    std::memcpy(out, &count32, sizeof(count32));
    out += sizeof(count32);
    if (patchInfo && NeedsPatch(source))
        patchInfo->matrixPatches.push_back({p.m_Name, source == kShaderValueNotFound ? nullptr : value,
                                            Offset(out, start)});
    if (count > 0) std::memcpy(out, value, size_t(count) * sizeof(float));
    return out + size_t(count) * sizeof(float);
}

}  // namespace

int GpuProgramParameters::GetValueBytes(const ValueParameter& p) {
    if (p.m_RowCount == 1 && p.m_ArraySize < 2) return kVectorValueBytes;
    // A count and the floats; a lone matrix is the usual 68 bytes.
    return 4 + 4 * std::max(p.m_ArraySize * p.m_RowCount * p.m_ColCount, 16);
}

void GpuProgramParameters::AddValue(const ValueParameter& p, int cbIndex, PropertyNamesSet* names) {
    if (cbIndex >= 0 && size_t(cbIndex) < m_ConstantBuffers.size())
        m_ConstantBuffers[cbIndex].m_ValueParams.push_back(p);
    else
        m_ValueParams.push_back(p);
    const int bytes = GetValueBytes(p);
    m_ValuesSize += bytes;
    m_State = kStateDirty;
    AddToNames(names, p.m_Name, bytes);
}

void GpuProgramParameters::AddBuiltinOrValue(int slot, int location, int type, const char* name, int rows,
                                             int columns, int cbIndex, PropertyNamesSet* names) {
    if (slot >= 0) {
        BuiltinSlot& builtin = m_BuiltinParams[slot];
        builtin.location = location;
        builtin.rows = rows;
        builtin.cols = columns;
        builtin.cbID =
            cbIndex >= 0 && size_t(cbIndex) < m_ConstantBuffers.size() ? m_ConstantBuffers[cbIndex].m_Name : -1;
        return;
    }
    ValueParameter p;
    p.m_Name = GetShaderPropertyID(name);
    p.m_Index = location;
    p.m_ArraySize = 1;
    p.m_Type = type;
    p.m_RowCount = uint8_t(rows);
    p.m_ColCount = uint8_t(columns);
    AddValue(p, cbIndex, names);
}

void GpuProgramParameters::AddVectorParam(int location, int type, int columns, const char* name, int cbIndex,
                                          PropertyNamesSet* names) {
    int instance;
    const int slot = GetShaderInstanceVectorParamIndex(name, instance) ? int(kBuiltinSlotScale) : -1;
    AddBuiltinOrValue(slot, location, type, name, 1, columns, cbIndex, names);
}

void GpuProgramParameters::AddMatrixParam(int location, int type, const char* name, int rows, int columns, int cbIndex,
                                          PropertyNamesSet* names) {
    int instance;
    const int slot = GetShaderInstanceMatrixParamIndex(name, instance) ? instance : -1;
    AddBuiltinOrValue(slot, location, type, name, rows, columns, cbIndex, names);
}

void GpuProgramParameters::AddTextureParam(int textureIndex, int samplerIndex, const char* name, int dimension,
                                           PropertyNamesSet* names) {
    TextureParameter t;
    t.m_Name = GetShaderPropertyID(name);
    t.m_Index = textureIndex;
    t.m_SamplerIndex = samplerIndex;
    t.m_Dim = dimension;
    m_TextureParams.push_back(t);
    m_ValuesSize += kTexEnvValueBytes;
    m_State = kStateDirty;
    AddToNames(names, t.m_Name, kTexEnvValueBytes);
}

void GpuProgramParameters::AddBufferParam(int index, const char* name, PropertyNamesSet* names) {
    BufferParameter b;
    b.m_Name = GetShaderPropertyID(name);
    b.m_Index = index;
    m_BufferParams.push_back(b);
    m_ValuesSize += kBufferValueBytes;
    m_State = kStateDirty;
    AddToNames(names, b.m_Name, kBufferValueBytes);
}

int GpuProgramParameters::AddConstantBuffer(int cbID, int size, int bindIndex) {
    ConstantBuffer cb;
    cb.m_Name = cbID;
    cb.m_Size = size;
    cb.m_BindIndex = bindIndex;
    m_ConstantBuffers.push_back(cb);
    m_State = kStateDirty;
    return int(m_ConstantBuffers.size()) - 1;
}

void GpuProgramParameters::Prepare() {
    if (m_State != kStateDirty) return;
    auto byName = [](const ValueParameter& a, const ValueParameter& b) { return a.m_Name < b.m_Name; };
    m_NamedParams.Clear();
    std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(), byName);
    for (size_t i = 0; i < m_ValueParams.size(); ++i) m_NamedParams.push_back(MakeKey(m_ValueParams[i].m_Name, -1, int(i)));
    for (size_t cb = 0; cb < m_ConstantBuffers.size(); ++cb) {
        DynamicArray<ValueParameter>& list = m_ConstantBuffers[cb].m_ValueParams;
        std::stable_sort(list.begin(), list.end(), byName);
        for (size_t i = 0; i < list.size(); ++i) m_NamedParams.push_back(MakeKey(list[i].m_Name, int(cb), int(i)));
    }
    std::stable_sort(m_NamedParams.begin(), m_NamedParams.end(),
                     [](uint64_t a, uint64_t b) { return KeyPropertyID(a) < KeyPropertyID(b); });
    m_State = kStateReady;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(int propertyID, int* outCBIndex) const {
    for (uint64_t key : m_NamedParams) {
        if (KeyPropertyID(key) != propertyID) continue;
        const int cb = KeyCBIndex(key);
        const int position = KeyPosition(key);
        if (outCBIndex) *outCBIndex = cb;
        return cb < 0 ? &m_ValueParams[position] : &m_ConstantBuffers[cb].m_ValueParams[position];
    }
    return nullptr;
}

const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(int propertyID,
                                                                                     int dimension) const {
    for (const TextureParameter& t : m_TextureParams)
        if (t.m_Name == propertyID && t.m_Dim == dimension) return &t;
    return nullptr;
}

uint8_t* GpuProgramParameters::PrepareValues(const ShaderPropertySource& props, uint8_t* buffer,
                                             const uint8_t* bufferStart, DisplayListPatchInfo* patchInfo,
                                             bool* outMissingTextures) {
    PrepareIfDirty();
    for (const ValueParameter& p : m_ValueParams) buffer = WriteValue(p, props, buffer, bufferStart, patchInfo);
    for (const ConstantBuffer& cb : m_ConstantBuffers)
        for (const ValueParameter& p : cb.m_ValueParams) buffer = WriteValue(p, props, buffer, bufferStart, patchInfo);

    for (const TextureParameter& t : m_TextureParams) {
        int source = kShaderValueNotFound;
        const Tintwork::TexEnv* texEnv = props.GetTexEnv(t.m_Name, t.m_Index, source);
        TexEnvData data;
        data.matrix.SetIdentity();
        if (texEnv)
            texEnv->GetData(data);
        else
            data.flags = TexEnvData::MakeFlags(t.m_Dim, 0, true);
        if ((!texEnv || !texEnv->textureID.IsValid()) && outMissingTextures) *outMissingTextures = true;
        if (patchInfo && NeedsPatch(source)) {
            DisplayListPatchInfo::TexturePatch patch;
            patch.propertyID = t.m_Name;
            patch.texEnv = texEnv;
            patch.textureIndex = t.m_Index;
            patch.offset = Offset(buffer, bufferStart);
            patch.flags = 1;
            patchInfo->texturePatches.push_back(patch);
        }
        std::memset(buffer, 0, kTexEnvValueBytes);
        std::memcpy(buffer, &data, sizeof(data));
        buffer += kTexEnvValueBytes;
    }

    for (const BufferParameter& b : m_BufferParams) {
        int source = kShaderValueNotFound;
        const uint64_t value = props.GetBufferValue(b.m_Name, source);
        if (patchInfo && NeedsPatch(source))
            patchInfo->bufferPatches.push_back({b.m_Name, nullptr, Offset(buffer, bufferStart)});
        std::memcpy(buffer, &value, sizeof(value));
        buffer += sizeof(value);
    }
    return buffer;
}

uint8_t* ResolvePatchedFloat(const ShaderFloatRef& ref, const ShaderPropertySource& props, uint8_t* out,
                             const uint8_t* bufferStart, DisplayListPatchInfo* patchInfo) {
    float value = ref.value;
    if (ref.propertyID != -1) {
        int source = kShaderValueNotFound;
        const float* found = props.GetFloatValue(ref.propertyID, source);
        value = found[0];
        if (patchInfo && NeedsPatch(source))
            patchInfo->floatPatches.push_back({ref.propertyID, source == kShaderValueNotFound ? nullptr : found,
                                               Offset(out, bufferStart)});
    }
    std::memcpy(out, &value, sizeof(value));
    return out + sizeof(value);
}

uint8_t* ResolvePatchedVector(const ShaderVectorRef& ref, const ShaderPropertySource& props, uint8_t* out,
                              const uint8_t* bufferStart, DisplayListPatchInfo* patchInfo) {
    if (ref.vectorPropertyID != -1) {
        int source = kShaderValueNotFound;
        const float* found = props.GetVectorValue(ref.vectorPropertyID, source);
        if (patchInfo && NeedsPatch(source))
            patchInfo->vectorPatches.push_back({ref.vectorPropertyID, source == kShaderValueNotFound ? nullptr : found,
                                                Offset(out, bufferStart)});
        std::memcpy(out, found, 4 * sizeof(float));
        return out + 4 * sizeof(float);
    }
    for (const ShaderFloatRef& component : ref.components)
        out = ResolvePatchedFloat(component, props, out, bufferStart, patchInfo);
    return out;
}
