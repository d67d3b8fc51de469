#include "Runtime/Shaders/Tintwork/PropertySheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"

namespace Tintwork {

namespace {

const float kZeroVector[4] = {0.f, 0.f, 0.f, 0.f};
const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kZeroFloat = 0.f;
const uint64_t kZeroBuffer = 0;

PropertySheet* s_GlobalSheet = nullptr;
PropertySheet::OwnerChangedFunction s_OwnerChanged = nullptr;

// The device's built-in values; without a device, a zero set of our own so
// that lookups still answer.
BuiltinShaderParamValues& BuiltinValues() {
    if (IsGfxDevicePresent()) return GetGfxDevice().GetBuiltinParamValues();
    static BuiltinShaderParamValues* none = new BuiltinShaderParamValues();
    return *none;
}

int BuiltinIndex(int id) { return id & 0x3FFFFFFF; }

bool Fits(const TexEnv& entry, int wanted) {
    return entry.textureID.IsValid() && (wanted == kTexDimAny || entry.dimension == wanted);
}

const TexEnv* BuiltinTexEnv(int id) {
    const int index = BuiltinIndex(id);
    return index < kBuiltinTexEnvCount ? &BuiltinValues().GetTexEnvParam(index) : nullptr;
}

}  // namespace

const TexEnv& GetDefaultTexEnv(int dimension) {
    static const struct Defaults {
        Defaults() {
            for (int d = 0; d < 6; ++d) {
                entries[d].dimension = d;
                entries[d].declaredDimension = d;
            }
        }
        TexEnv entries[6];
    } defaults;
    return defaults.entries[std::clamp(dimension, 0, 5)];
}

void PropertySheet::SetOwnerChangedFunction(OwnerChangedFunction function) { s_OwnerChanged = function; }

PropertySheet::PropertySheet() = default;

PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(),
      ShaderPropertySource(),
      m_Floats(other.m_Floats),
      m_Vectors(other.m_Vectors),
      m_Arrays(other.m_Arrays),
      m_FloatBuffer(other.m_FloatBuffer),
      m_GammaColors(other.m_GammaColors),
      m_Buffers(other.m_Buffers) {
    for (const auto& [id, source] : other.m_Textures) {
        TextureRecord record;
        record.texEnv = ORVAN_NEW(TexEnv, kMemShader, *source.texEnv);
        record.texEnv->owner = this;
        CreateTexEnvVectors(id, record);
        if (source.scaleOffset) std::memcpy(record.scaleOffset, source.scaleOffset, sizeof(float) * 4);
        if (source.texelSize) std::memcpy(record.texelSize, source.texelSize, sizeof(float) * 4);
        record.texEnv->scaleOffset = record.scaleOffset;
        m_Textures.emplace(id, record);
    }
}

PropertySheet::~PropertySheet() {
    for (auto& [id, record] : m_Textures) ORVAN_DELETE(record.texEnv, kMemShader);
}

void PropertySheet::DestroyShared() { ORVAN_DELETE(this, kMemShader); }

void PropertySheet::OnTexEnvChanged() {
    if (m_Owner && s_OwnerChanged) s_OwnerChanged(*m_Owner);
}

// --- setters ---------------------------------------------------------------

void PropertySheet::SetFloat(int id, float value) { m_Floats[id] = value; }

void PropertySheet::SetVector(int id, const float value[4]) {
    m_Vectors[id] = Vector4f(value[0], value[1], value[2], value[3]);
}

void PropertySheet::SetVector4(int id, float x, float y, float z, float w) { m_Vectors[id] = Vector4f(x, y, z, w); }

void PropertySheet::SetVectorComponent(int id, int component, float value) {
    if (component < 0 || component > 3) return;
    auto it = m_Vectors.try_emplace(id, 0.f, 0.f, 0.f, 0.f).first;
    it->second[component] = value;
}

void PropertySheet::SetArray(int id, int count, const float* values) {
    if (count < 0) return;
    auto it = m_Arrays.find(id);
    if (it == m_Arrays.end() || it->second.count < count) {
        ArrayRecord record;
        record.offset = int(m_FloatBuffer.size());
        m_FloatBuffer.resize(m_FloatBuffer.size() + size_t(count));
        it = m_Arrays.insert_or_assign(id, record).first;
    }
    if (count > 0) std::memcpy(m_FloatBuffer.data() + it->second.offset, values, sizeof(float) * size_t(count));
    it->second.count = count;
}

void PropertySheet::SetBuffer(int id, uint64_t handle) { m_Buffers[id] = handle; }

PropertySheet::TextureRecord& PropertySheet::GetOrCreateTexEnv(int id) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) {
        TextureRecord record;
        record.texEnv = ORVAN_NEW(TexEnv, kMemShader);
        record.texEnv->ResetForSheet(this);
        it = m_Textures.emplace(id, record).first;
    }
    CreateTexEnvVectors(id, it->second);
    return it->second;
}

void PropertySheet::CreateTexEnvVectors(int id, TextureRecord& record) {
    const std::string name = FastPropertyName::GetName(id);
    const auto vectorFor = [&](const char* suffix, const Vector4f& initial) -> float* {
        const std::string full = name + suffix;
        int builtin;
        if (GetBuiltinVectorParamIndex(full.c_str(), builtin))
            return &BuiltinValues().GetWritableVectorParam(builtin).x;
        return &m_Vectors.try_emplace(GetShaderPropertyID(full.c_str()), initial).first->second.x;
    };
    if (!record.scaleOffset) record.scaleOffset = vectorFor("_ST", Vector4f(1.f, 1.f, 0.f, 0.f));
    if (!record.texelSize) record.texelSize = vectorFor("_TexelSize", Vector4f(1.f, 1.f, 1.f, 1.f));
    if (!record.texEnv->scaleOffset) record.texEnv->scaleOffset = record.scaleOffset;
}

void PropertySheet::WriteScaleOffset(TextureRecord& record) {
    const TexEnv& env = *record.texEnv;
    record.scaleOffset[0] = env.scale.x * env.uvScale.x;
    record.scaleOffset[1] = env.scale.y * env.uvScale.y;
    record.scaleOffset[2] = env.offset.x;
    record.scaleOffset[3] = env.offset.y;
}

void PropertySheet::BindTexture(int id, TextureRecord& record, Texture* texture) {
    TexEnv& env = *record.texEnv;
    if (!texture) {
        env.SetTexture(TextureID(), kTexDimNone, nullptr, record.scaleOffset);
        std::fill(record.texelSize, record.texelSize + 4, 1.f);
        return;
    }
    const int dimension = texture->GetDimension();
    env.SetTexture(texture->GetTextureID(), dimension, texture, record.scaleOffset);
    const Vector2f texel = texture->GetTexelSize();
    record.texelSize[0] = texel.x;
    record.texelSize[1] = texel.y;
    record.texelSize[2] = float(texture->GetGLWidth());
    record.texelSize[3] = float(texture->GetGLHeight());
    if (env.declaredDimension != kTexDimAny && env.declaredDimension != dimension)
        ErrorString(Format("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                           TextureDimensionName(dimension), TextureDimensionName(env.declaredDimension),
                           FastPropertyName::GetName(id)));
}

void PropertySheet::SetTexture(int id, Texture* texture) {
    TextureRecord& record = GetOrCreateTexEnv(id);
    BindTexture(id, record, texture);
    WriteScaleOffset(record);
}

void PropertySheet::SetTextureWithScaleOffset(int id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                              float offsetY) {
    TextureRecord& record = GetOrCreateTexEnv(id);
    BindTexture(id, record, texture);
    record.texEnv->SetOffset(offsetX, offsetY);
    record.texEnv->SetScale(scaleX, scaleY);
    WriteScaleOffset(record);
}

void PropertySheet::SetTextureWithUVScale(int id, TextureID texture, int width, int height, float texelWidth,
                                          float texelHeight, float uvScaleX, float uvScaleY) {
    TextureRecord& record = GetOrCreateTexEnv(id);
    if (!texture.IsValid()) {
        BindTexture(id, record, nullptr);
    } else {
        TexEnv& env = *record.texEnv;
        env.SetTexture(texture, kTexDim2D, nullptr, record.scaleOffset);
        env.uvScale = Vector2f(uvScaleX, uvScaleY);
        record.texelSize[0] = texelWidth;
        record.texelSize[1] = texelHeight;
        record.texelSize[2] = float(width);
        record.texelSize[3] = float(height);
    }
    WriteScaleOffset(record);
}

void PropertySheet::SetTextureScale(int id, float x, float y) {
    TextureRecord& record = GetOrCreateTexEnv(id);
    record.texEnv->SetScale(x, y);
    record.scaleOffset[0] = record.texEnv->scale.x * record.texEnv->uvScale.x;
    record.scaleOffset[1] = record.texEnv->scale.y * record.texEnv->uvScale.y;
}

void PropertySheet::SetTextureOffset(int id, float x, float y) {
    TextureRecord& record = GetOrCreateTexEnv(id);
    record.texEnv->SetOffset(x, y);
    record.scaleOffset[2] = record.texEnv->offset.x;
    record.scaleOffset[3] = record.texEnv->offset.y;
}

void PropertySheet::SetTextureScaleOffsetComponent(int id, int component, float value) {
    if (component < 0 || component > 3) return;
    TextureRecord& record = GetOrCreateTexEnv(id);
    record.texEnv->SetScaleOffsetComponent(component, value);
    record.scaleOffset[component] =
        component < 2 ? value * (component == 0 ? record.texEnv->uvScale.x : record.texEnv->uvScale.y) : value;
}

void PropertySheet::AddTexEnv(int id, const TexEnv& entry) {
    auto it = m_Textures.find(id);
    if (it != m_Textures.end()) {
        *it->second.texEnv = entry;
    } else {
        TextureRecord record;
        record.texEnv = ORVAN_NEW(TexEnv, kMemShader, entry);
        it = m_Textures.emplace(id, record).first;
    }
    it->second.texEnv->owner = this;
    it->second.texEnv->scaleOffset = nullptr;
    CreateTexEnvVectors(id, it->second);
}

// --- this sheet only ---------------------------------------------------------

bool PropertySheet::HasProperty(int id) const {
    return m_Floats.count(id) || m_Vectors.count(id) || m_Arrays.count(id) || m_Textures.count(id) ||
           m_Buffers.count(id);
}

TexEnv* PropertySheet::FindTexEnv(int id) {
    auto it = m_Textures.find(id);
    return it != m_Textures.end() ? it->second.texEnv : nullptr;
}

const TexEnv* PropertySheet::FindTexEnv(int id) const { return const_cast<PropertySheet*>(this)->FindTexEnv(id); }

float PropertySheet::GetFloatOrZero(int id) const {
    auto it = m_Floats.find(id);
    return it != m_Floats.end() ? it->second : 0.f;
}

const float* PropertySheet::GetVectorOrZero(int id) const {
    auto it = m_Vectors.find(id);
    return it != m_Vectors.end() ? &it->second.x : kZeroVector;
}

uint64_t PropertySheet::GetBufferOrZero(int id) const {
    auto it = m_Buffers.find(id);
    return it != m_Buffers.end() ? it->second : 0;
}

const float* PropertySheet::GetArray(int id, int& count) const {
    auto it = m_Arrays.find(id);
    if (it == m_Arrays.end()) {
        count = 0;
        return nullptr;
    }
    count = it->second.count;
    return m_FloatBuffer.data() + it->second.offset;
}

size_t PropertySheet::GetMemoryUsage() const {
    return sizeof(PropertySheet) + 8 * m_Floats.size() + 20 * m_Vectors.size() + 12 * m_Arrays.size() +
           4 * m_FloatBuffer.size() + 28 * m_Textures.size() + 8 * m_GammaColors.size() + 12 * m_Buffers.size();
}

// --- scoped lookups ----------------------------------------------------------

const float* PropertySheet::GetFloatValue(const PropertySheet* sheet, int id, int& source) {
    if (id == -1) {
        source = kShaderValueNoProperty;
        return &kZeroFloat;
    }
    if (IsBuiltinShaderPropertyID(id)) {
        source = kShaderValueFromBuiltin;
        return GetVectorValue(sheet, id, source);
    }
    for (const PropertySheet* s : {sheet, static_cast<const PropertySheet*>(s_GlobalSheet)}) {
        if (!s) continue;
        auto it = s->m_Floats.find(id);
        if (it != s->m_Floats.end()) {
            source = s == sheet ? kShaderValueFromSheet : kShaderValueFromGlobal;
            return &it->second;
        }
    }
    source = kShaderValueNotFound;
    return &kZeroFloat;
}

const float* PropertySheet::GetVectorValue(const PropertySheet* sheet, int id, int& source) {
    if (id == -1) {
        source = kShaderValueNoProperty;
        return kZeroVector;
    }
    if (IsBuiltinShaderPropertyID(id)) {
        source = kShaderValueFromBuiltin;
        const int index = BuiltinIndex(id);
        return index < kBuiltinVectorCount ? &BuiltinValues().GetVectorParam(index).x : kZeroVector;
    }
    for (const PropertySheet* s : {sheet, static_cast<const PropertySheet*>(s_GlobalSheet)}) {
        if (!s) continue;
        auto it = s->m_Vectors.find(id);
        if (it != s->m_Vectors.end()) {
            source = s == sheet ? kShaderValueFromSheet : kShaderValueFromGlobal;
            return &it->second.x;
        }
    }
    source = kShaderValueNotFound;
    return kZeroVector;
}

const float* PropertySheet::GetArrayValue(const PropertySheet* sheet, int id, int wantedCount, int& usableCount,
                                          int& source) {
    const int capped = std::clamp(wantedCount, 0, 16);
    if (id == -1) {
        source = kShaderValueNoProperty;
        usableCount = capped;
        return kIdentityMatrix;
    }
    if (IsBuiltinShaderPropertyID(id)) {
        source = kShaderValueFromBuiltin;
        usableCount = capped;
        const int index = BuiltinIndex(id);
        return index < kBuiltinMatrixCount ? BuiltinValues().GetMatrixParam(index).GetPtr() : kIdentityMatrix;
    }
    for (const PropertySheet* s : {sheet, static_cast<const PropertySheet*>(s_GlobalSheet)}) {
        if (!s) continue;
        auto it = s->m_Arrays.find(id);
        if (it != s->m_Arrays.end() && (wantedCount > 16 || it->second.count >= wantedCount)) {
            source = s == sheet ? kShaderValueFromSheet : kShaderValueFromGlobal;
            usableCount = std::min(it->second.count, wantedCount);
            return s->m_FloatBuffer.data() + it->second.offset;
        }
    }
    source = kShaderValueNotFound;
    usableCount = capped;
    return kIdentityMatrix;
}

const uint64_t* PropertySheet::GetBufferValue(const PropertySheet* sheet, int id, int& source) {
    if (id == -1) {
        source = kShaderValueNoProperty;
        return &kZeroBuffer;
    }
    for (const PropertySheet* s : {sheet, static_cast<const PropertySheet*>(s_GlobalSheet)}) {
        if (!s) continue;
        auto it = s->m_Buffers.find(id);
        if (it != s->m_Buffers.end() && it->second != 0) {
            source = s == sheet ? kShaderValueFromSheet : kShaderValueFromGlobal;
            return &it->second;
        }
    }
    source = kShaderValueNotFound;
    return &kZeroBuffer;
}

const TexEnv* PropertySheet::GetTexEnv(const PropertySheet* sheet, int id, int wanted, int& source) {
    if (IsBuiltinShaderPropertyID(id)) {
        const TexEnv* builtin = BuiltinTexEnv(id);
        if (builtin && Fits(*builtin, wanted)) {
            source = kShaderValueFromBuiltin;
            return builtin;
        }
    } else if (id != -1) {
        if (const TexEnv* own = sheet ? sheet->FindTexEnv(id) : nullptr) {
            if (Fits(*own, wanted)) {
                source = kShaderValueFromSheet;
                return own;
            }
            // An empty entry draws with its default texture.
            const int fallback = own->defaultTexture;
            if (fallback != -1) {
                const TexEnv* entry = nullptr;
                int fallbackSource = kShaderValueFromGlobal;
                if (IsBuiltinShaderPropertyID(fallback)) {
                    entry = BuiltinTexEnv(fallback);
                    fallbackSource = kShaderValueFromBuiltin;
                } else if (s_GlobalSheet) {
                    entry = s_GlobalSheet->FindTexEnv(fallback);
                }
                if (entry && Fits(*entry, wanted)) {
                    source = fallbackSource;
                    return entry;
                }
            }
        }
        if (const TexEnv* global = s_GlobalSheet ? s_GlobalSheet->FindTexEnv(id) : nullptr) {
            if (Fits(*global, wanted)) {
                source = kShaderValueFromGlobal;
                return global;
            }
        }
    }
    source = kShaderValueNotFound;
    return &GetDefaultTexEnv(wanted);
}

void PropertySheet::GetTextureInfo(const PropertySheet* sheet, int id, int& dimension, int& texGen) {
    const TexEnv* entry = nullptr;
    if (IsBuiltinShaderPropertyID(id))
        entry = BuiltinTexEnv(id);
    else if (id != -1) {
        entry = sheet ? sheet->FindTexEnv(id) : nullptr;
        if (!entry && s_GlobalSheet) entry = s_GlobalSheet->FindTexEnv(id);
    }
    dimension = entry ? entry->dimension : -1;
    texGen = entry ? entry->texGen : -1;
}

// --- ShaderPropertySource ----------------------------------------------------

const float* PropertySheet::GetFloatValue(int id, int& source) const { return GetFloatValue(this, id, source); }

const float* PropertySheet::GetVectorValue(int id, int& source) const { return GetVectorValue(this, id, source); }

const float* PropertySheet::GetArrayValue(int id, int requestedFloats, int& outFloats, int& source) const {
    return GetArrayValue(this, id, requestedFloats, outFloats, source);
}

uint64_t PropertySheet::GetBufferValue(int id, int& source) const { return *GetBufferValue(this, id, source); }

const TexEnv* PropertySheet::GetTexEnv(int id, int, int& source) const {
    return GetTexEnv(this, id, kTexDimAny, source);
}

void PropertySheet::PrepareTexEnvData(int id, int dimension, int matrixPropertyID, TexEnvData& out,
                                      int& source) const {
    GetTexEnv(this, id, dimension, source)->PrepareData(id, matrixPropertyID, this, out);
}

// --- global sheet --------------------------------------------------------------

PropertySheet* GetGlobalPropertySheet() { return s_GlobalSheet; }

PropertySheet& CreateGlobalPropertySheet() {
    if (!s_GlobalSheet) {
        s_GlobalSheet = ORVAN_NEW(PropertySheet, kMemShader);
        SetGlobalShaderProperties(s_GlobalSheet);
    }
    return *s_GlobalSheet;
}

void ReleaseGlobalPropertySheet() {
    if (!s_GlobalSheet) return;
    if (GetGlobalShaderProperties() == s_GlobalSheet) SetGlobalShaderProperties(nullptr);
    PropertySheet* sheet = s_GlobalSheet;
    s_GlobalSheet = nullptr;
    sheet->Release();
}

const TexEnv* FindTexEnvForParam(int nameID, const PropertySheet* sheet) {
    int source;
    return PropertySheet::GetTexEnv(sheet, nameID, kTexDimAny, source);
}

void GetTextureParamInfo(int nameID, const PropertySheet* sheet, int& dimension, int& texGen) {
    PropertySheet::GetTextureInfo(sheet, nameID, dimension, texGen);
}

}  // namespace Tintwork
