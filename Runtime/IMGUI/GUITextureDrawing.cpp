#include "Runtime/IMGUI/GUITextureDrawing.h"

#include <cmath>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIDrawing.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

namespace {

constexpr int kGUIHideFlags = 13;

Rectf s_ClipRect(0.f, 0.f, 1.f, 1.f);
PPtr<Texture2D> s_ClipTexture;
PPtr<Material> s_TextureMaterial, s_BlendMaterial, s_BlitMaterial, s_TextMaterial;
PPtr<Shader> s_TextureShader;

Shader* FindBuiltinShader(const char* name) {
    auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(kClassShader, name));
    return shader ? shader : Shader::GetErrorShader();
}

Material* GetOrCreate(PPtr<Material>& slot, const char* shaderName, bool clips) {
    if (Material* material = slot.Get()) return material;
    if (clips) InitGUIClipTexture();
    Material* material = Material::CreateMaterial(FindBuiltinShader(shaderName), kGUIHideFlags);
    slot = PPtr<Material>(material);
    return material;
}

bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The part of the uploaded texture that holds data, when the device pads a
// non-power-of-two texture; (1, 1) otherwise.
Vector2f PaddedDataFraction(Texture& texture, int dataWidth, int dataHeight) {
    if (texture.GetDimension() != kTexDim2D) return Vector2f(1.f, 1.f);
    if (IsPowerOfTwo(dataWidth) && IsPowerOfTwo(dataHeight)) return Vector2f(1.f, 1.f);
    if (texture.SupportsNPOT() || texture.GetLightmapFormat() == 6) return Vector2f(1.f, 1.f);
    const int k = texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    const int uploadedW = texture.GetGLWidth() >> k, uploadedH = texture.GetGLHeight() >> k;
    const float fx = uploadedW < 1 ? 1.f : float(dataWidth >> k) / float(uploadedW);
    const float fy = uploadedH < 1 ? 1.f : float(dataHeight >> k) / float(uploadedH);
    return Vector2f(fx, fy);
}

}  // namespace

float RoundGUIEdge(float v) { return std::floor(v + 0.5f); }

void InitGUIClipTexture() {
    if (s_ClipTexture.Get()) return;
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) return;
    texture->Reset();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    texture->SetHideFlags(kGUIHideFlags);
    if (!texture->InitTexture(16, 16, kTexFormatAlpha8, 0, 1) || !texture->GetRawImageData()) return;
    uint8_t* texels = texture->GetRawImageData();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) texels[y * 16 + x] = (x > 0 && x < 15 && y > 0 && y < 15) ? 255 : 0;
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetWrapMode(kTexWrapClamp);
    texture->ApplySettings();
    texture->ApplyWithoutMipMaps();
    s_ClipTexture = PPtr<Texture2D>(texture);

    if (Tintwork::PropertySheet* global = Tintwork::GetGlobalPropertySheet()) {
        static const int clipID = GetShaderPropertyID("_GUIClipTexture");
        static const int matrixID = GetShaderPropertyID("_GUIClipTextureMatrix");
        global->SetTexture(clipID, texture);
        if (Tintwork::TexEnv* entry = global->FindTexEnv(clipID)) {
            entry->matrixProperty = matrixID;
            entry->SetTexGenMode(3);
        }
    }
}

Texture2D* GetGUIClipTexture() { return s_ClipTexture.Get(); }

void SetGUIClipRect(const Rectf& rect) {
    s_ClipRect = rect;
    Matrix4x4f m;
    m.SetIdentity();
    // An empty rectangle maps everything onto the transparent texel (0, 0):
    // a scale of +inf would give NaN offsets at x = 0.
    if (rect.width > 0.f && rect.height > 0.f) {
        m.Get(0, 0) = 0.875f / rect.width;
        m.Get(1, 1) = 0.875f / rect.height;
        m.Get(0, 3) = 0.0625f - rect.x * m.Get(0, 0);
        m.Get(1, 3) = 0.0625f - rect.y * m.Get(1, 1);
    } else {
        m.Get(0, 0) = m.Get(1, 1) = m.Get(0, 3) = m.Get(1, 3) = 0.f;
    }
    m.Get(2, 2) = 0.f;
    m.Get(2, 3) = 1.f;
    if (IsGfxDevicePresent()) GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(kShaderMatGUIClip, m);
}

const Rectf& GetGUIClipRect() { return s_ClipRect; }

Material* GetGUIBlendMaterial() { return GetOrCreate(s_BlendMaterial, "Internal-GUITextureClip.shader", true); }
Material* GetGUIBlitMaterial() { return GetOrCreate(s_BlitMaterial, "Internal-GUITextureBlit.shader", true); }
Material* GetGUITextMaterial() { return GetOrCreate(s_TextMaterial, "Internal-GUITextureClipText.shader", true); }

Material* GetGUITextureMaterial(Shader** outShader) {
    Material* material = GetOrCreate(s_TextureMaterial, "Internal-GUITexture.shader", false);
    if (material && !s_TextureShader.Get()) s_TextureShader = PPtr<Shader>(material->GetShader());
    if (outShader) *outShader = s_TextureShader.Get();
    return material;
}

void ForgetGUITextureMaterial() {
    s_TextureMaterial = PPtr<Material>();
    s_TextureShader = PPtr<Shader>();
}

bool WriteGUIQuadGrid(const float* xs, const float* us, const float* ys, const float* vs, bool nineSlice,
                      ColorRGBA32 color) {
    const uint32_t vertexCount = nineSlice ? 16 : 4, indexCount = nineSlice ? 54 : 6;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!vbo.GetChunk(kGUIVertexChannels, vertexCount, indexCount, kDynamicPrimitiveIndexedTriangles, &vertexMemory,
                      &indexMemory))
        return false;
    auto* vertex = static_cast<GUIVertex*>(vertexMemory);
    auto* index = static_cast<uint16_t*>(indexMemory);
    const int side = nineSlice ? 4 : 2;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column, ++vertex) {
            const int xi = nineSlice ? column : column * 3, yi = nineSlice ? row : row * 3;
            *vertex = GUIVertex{Vector3f(xs[xi], ys[yi], 0.f), color, Vector2f(us[xi], vs[yi])};
        }
    if (nineSlice) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const uint16_t k = uint16_t(4 * row + column);
                const uint16_t cell[6] = {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4),
                                          uint16_t(k + 5)};
                for (uint16_t i : cell) *index++ = i;
            }
    } else {
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        for (uint16_t i : quad) *index++ = i;
    }
    vbo.ReleaseChunk(vertexCount, indexCount);
    return true;
}

void DrawGUITexture(const Rectf& r, Texture* texture, const Rectf& s, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material) {
    Shader* textureShader = nullptr;
    Material* textureMaterial = GetGUITextureMaterial(&textureShader);
    if (!texture) {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    const float tw = float(texture->GetDataWidth()), th = float(texture->GetDataHeight());
    const float x0 = RoundGUIEdge(r.x), x3 = RoundGUIEdge(r.x + r.width);
    const float yt = RoundGUIEdge(r.y), yb = RoundGUIEdge(r.y + r.height);
    const float u0 = s.x, u3 = s.x + s.width, vb = s.y, vt = s.y + s.height;
    const bool nineSlice = leftBorder != 0 || rightBorder != 0 || topBorder != 0 || bottomBorder != 0;
    // Rows run from the lower edge (yb, GUI y pointing down) upwards.
    const float xs[4] = {x0, x0 + float(leftBorder), x3 - float(rightBorder), x3};
    const float us[4] = {u0, u0 + float(leftBorder) / tw, u3 - float(rightBorder) / tw, u3};
    const float ys[4] = {yb, yb - float(bottomBorder), yt + float(topBorder), yt};
    const float vs[4] = {vb, vb + float(bottomBorder) / th, vt - float(topBorder) / th, vt};
    if (!IsGfxDevicePresent() || !WriteGUIQuadGrid(xs, us, ys, vs, nineSlice, color)) return;

    Material* drawMaterial = material ? material : textureMaterial;
    if (!drawMaterial) return;
    Tintwork::PropertySheet* sheet = drawMaterial->GetPropertiesEnsured();
    if (!sheet) return;
    ApplyGUITextureProperties(*sheet, *texture);
    DrawGUIChunkWithMaterial(*drawMaterial);
}

void DrawGUITexture(const Rectf& r, Texture* texture, int leftBorder, int rightBorder, int topBorder, int bottomBorder,
                    ColorRGBA32 color) {
    DrawGUITexture(r, texture, Rectf(0.f, 0.f, 1.f, 1.f), leftBorder, rightBorder, topBorder, bottomBorder, color,
                   GetGUIBlendMaterial());
}

void DrawGUIChunkWithMaterial(Material& material) {
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    const int passes = material.GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material.SetPass(pass, 0)) vbo.DrawChunk(*channels);
}

void ApplyGUITextureProperties(Tintwork::PropertySheet& sheet, Texture& texture) {
    static const int mainTexID = GetShaderPropertyID("_MainTex");
    sheet.SetTexture(mainTexID, &texture);
    Vector2f scale = texture.GetUVScale();
    const Vector2f fraction = PaddedDataFraction(texture, texture.GetDataWidth(), texture.GetDataHeight());
    // Only the part of a padded upload that holds data is drawn. The entry
    // keeps its texture: the scale vector alone carries the reduction.
    scale.x *= fraction.x;
    scale.y *= fraction.y;
    sheet.SetTextureScale(mainTexID, scale.x, scale.y);
    sheet.SetTextureOffset(mainTexID, 0.f, 0.f);
}

Vector2f GetGUITexturePaddedScale(Texture& texture, int dataWidth, int dataHeight) {
    return PaddedDataFraction(texture, dataWidth, dataHeight);
}
