#include "Runtime/GfxDevice/TexEnv.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySource.h"

namespace {

TextureID s_DefaultTextures[6];

bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

}  // namespace

void SetTexEnvDefaultTexture(int dimension, TextureID id) {
    if (dimension >= 0 && dimension < 6) s_DefaultTextures[dimension] = id;
}

TextureID GetTexEnvDefaultTexture(int dimension) {
    return dimension >= 0 && dimension < 6 ? s_DefaultTextures[dimension] : TextureID();
}

namespace Tintwork {

const char* TextureDimensionName(int dimension) {
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < 6 ? kNames[dimension] : "";
}

TexEnv::TexEnv(const TexEnv& other) { *this = other; }

TexEnv& TexEnv::operator=(const TexEnv& other) {
    if (this == &other) return *this;
    textureID = other.textureID;
    boundTextureID = other.boundTextureID;
    dimension = other.dimension;
    declaredDimension = other.declaredDimension;
    textureObject = other.textureObject;
    textureUserIndex = -1;
    owner = nullptr;
    scaleOffset = nullptr;
    uvScale = other.uvScale;
    mipBias = other.mipBias;
    matrix = other.matrix;
    matrixProperty = other.matrixProperty;
    scale = other.scale;
    offset = other.offset;
    identityMatrix = other.identityMatrix;
    texGen = other.texGen;
    defaultTexture = other.defaultTexture;
    texelSize = other.texelSize;
    return *this;
}

void TexEnv::Reset() {
    textureID = TextureID();
    boundTextureID = TextureID();
    dimension = kTexDimAny;
    declaredDimension = kTexDimAny;
    textureObject = nullptr;
    textureUserIndex = -1;
    uvScale = Vector2f(1.f, 1.f);
    mipBias = 0.f;
    matrix.SetIdentity();
    matrixProperty = -1;
    scale = Vector2f(1.f, 1.f);
    offset = Vector2f(0.f, 0.f);
    identityMatrix = true;
    texGen = 0;
    defaultTexture = -1;
    texelSize = Vector4f(1.f, 1.f, 1.f, 1.f);
}

void TexEnv::ResetForSheet(ShaderPropertySource* sheet) {
    Reset();
    dimension = kTexDimNone;
    owner = sheet;
    scaleOffset = nullptr;
}

int TexEnv::UpdateEffectiveTexture() {
    if (boundTextureID.IsValid()) {
        textureID = boundTextureID;
        return dimension;
    }
    textureID = TextureID();
    if (defaultTexture == -1) return dimension;
    if (IsBuiltinShaderPropertyID(defaultTexture)) {
        const int index = defaultTexture & 0x3FFFFFFF;
        if (index < kBuiltinTexEnvCount && IsGfxDevicePresent()) {
            const TexEnv& entry = GetGfxDevice().GetBuiltinParamValues().GetTexEnvParam(index);
            textureID = entry.textureID;
            return entry.dimension;
        }
        return dimension;
    }
    if (const ShaderPropertySource* global = GetGlobalShaderProperties())
        if (const TexEnv* entry = global->FindTexEnv(defaultTexture)) {
            textureID = entry->textureID;
            return entry->dimension;
        }
    return dimension;
}

void TexEnv::SetTexture(TextureID id, int dim, Texture* object, float* scaleOffsetVector, Vector2f textureUVScale,
                        float textureMipBias) {
    scaleOffset = scaleOffsetVector;
    boundTextureID = id;
    // With no texture of its own the entry draws its default, as that
    // texture's kind (a 2D default of an entry set to none still binds as 2D).
    const int defaultDimension = UpdateEffectiveTexture();
    dimension = !id.IsValid() && textureID.IsValid() ? defaultDimension : dim;
    uvScale = Vector2f(1.f, 1.f);
    mipBias = 0.f;
    if (!object) {
        textureObject = nullptr;
        textureUserIndex = -1;
        return;
    }
    uvScale = textureUVScale;
    mipBias = textureMipBias;
    textureObject = object;
    if (declaredDimension != kTexDimAny && declaredDimension != dim)
        ErrorString(Format("Error assigning %s texture to %s texture property: Dimensions must match",
                           TextureDimensionName(dim), TextureDimensionName(declaredDimension)));
}

void TexEnv::SetTexture(TextureID id, int dim) { SetTexture(id, dim, nullptr, scaleOffset); }

void TexEnv::SetTextureID(TextureID id, float uvScaleX, float uvScaleY) {
    textureID = id;
    mipBias = 0.f;
    uvScale = Vector2f(uvScaleX, uvScaleY);
    textureObject = nullptr;
    textureUserIndex = -1;
    scaleOffset = nullptr;
}

void TexEnv::SetScale(float x, float y) {
    if (NearlyEqual(x, 1.f) && NearlyEqual(y, 1.f)) {
        scale = Vector2f(1.f, 1.f);
    } else {
        scale = Vector2f(x, y);
        identityMatrix = false;
    }
    matrix[0] = scale.x;
    matrix[5] = scale.y;
}

void TexEnv::SetOffset(float x, float y) {
    if (NearlyEqual(x, 0.f) && NearlyEqual(y, 0.f)) {
        offset = Vector2f(0.f, 0.f);
    } else {
        offset = Vector2f(x, y);
        identityMatrix = false;
    }
    matrix[12] = offset.x;
    matrix[13] = offset.y;
}

void TexEnv::SetScaleOffsetComponent(int component, float value) {
    switch (component) {
        case 0: scale.x = value; break;
        case 1: scale.y = value; break;
        case 2: offset.x = value; break;
        case 3: offset.y = value; break;
        default: return;
    }
    identityMatrix = false;
    matrix[0] = scale.x;
    matrix[5] = scale.y;
    matrix[12] = offset.x;
    matrix[13] = offset.y;
}

void TexEnv::SetMatrix(const float m[16]) {
    std::memcpy(matrix.GetPtr(), m, sizeof(float) * 16);
    matrixProperty = -1;
    identityMatrix = false;
}

void TexEnv::SetUVScale(float x, float y) {
    uvScale = Vector2f(x, y);
    if (scaleOffset) {
        scaleOffset[0] = scale.x * x;
        scaleOffset[1] = scale.y * y;
        scaleOffset[2] = offset.x;
        scaleOffset[3] = offset.y;
    }
    if (owner) owner->OnTexEnvChanged();
}

void TexEnv::SetMipBias(float bias) {
    mipBias = bias;
    if (owner) owner->OnTexEnvChanged();
}

void TexEnv::InitFromParser(const char* defaultTextureName, int dim, int texGenMode, const char* matrixName) {
    ShaderPropertySource* keptOwner = owner;
    Reset();
    owner = keptOwner;
    defaultTexture = defaultTextureName && *defaultTextureName ? GetShaderPropertyID(defaultTextureName) : -1;
    if (matrixName && *matrixName) {
        matrixProperty = GetShaderPropertyID(matrixName);
        identityMatrix = false;
    }
    dimension = dim;
    declaredDimension = dim;
    texGen = texGenMode;
}

void TexEnv::PrepareData(int propertyID, int matrixPropertyID, const ShaderPropertySource* sheet,
                         TexEnvData& out) const {
    (void)propertyID;  // the device records carry the binding only
    if (!sheet) sheet = GetGlobalShaderProperties();
    out = TexEnvData();
    int dim = dimension;
    TextureID tex = textureID;
    if (!tex.IsValid()) {
        // No dimension or any: drawn as 2D, with the 2D default.
        if (dim == kTexDimNone || dim == kTexDimAny) dim = kTexDim2D;
        tex = GetTexEnvDefaultTexture(dim);
    }
    out.textureID = tex;
    out.mipBias = mipBias;

    bool identity = false;
    int count = 0, source = 0;
    out.matrix.SetIdentity();
    const int readFrom = matrixPropertyID != -1 ? matrixPropertyID : matrixProperty;
    if (readFrom != -1 && sheet) {
        const float* values = sheet->GetArrayValue(readFrom, 16, count, source);
        std::memcpy(out.matrix.GetPtr(), values, sizeof(float) * size_t(count < 0 ? 0 : count > 16 ? 16 : count));
    } else if (matrixPropertyID == -1 && matrixProperty == -1) {
        out.matrix = matrix;
        identity = identityMatrix;
    }
    if (uvScale.x != 1.f || uvScale.y != 1.f) {
        float* m = out.matrix.GetPtr();
        for (int i : {0, 4, 8, 12}) m[i] *= uvScale.x;
        for (int i : {1, 5, 9, 13}) m[i] *= uvScale.y;
        identity = false;
    }
    out.flags = TexEnvData::MakeFlags(dim, texGen, identity);
}

void TexEnv::GetData(TexEnvData& out) const { PrepareData(-1, -1, owner, out); }

}  // namespace Tintwork
