#include "Runtime/IMGUI/GUITexture.h"

#include "Runtime/Camera/DeviceMatricesState.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIDrawing.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

namespace {

int MainTexID() {
    static const int id = GetShaderPropertyID("_MainTex");
    return id;
}

int MipLimitOf(const Texture* texture) {
    return !texture || texture->HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}

}  // namespace

GUITexture::GUITexture(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {
    m_CachedMipLimit = Texture::GetMasterTextureLimit();
}

GUITexture::~GUITexture() {
    if (m_Sheet) m_Sheet->Release();
}

template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kMetaFlagPlainField);
    transfer.Transfer(m_Color, "m_Color", kMetaFlagPlainField);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

ORVAN_DEFINE_TRANSFER(GUITexture)
ORVAN_INSTANTIATE_TRANSFER(GUITexture)

void GUITexture::Reset() {
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf();
}

void GUITexture::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    BuildMaterialProperties();
}

void GUITexture::CleanupClass() { ForgetGUITextureMaterial(); }

Texture* GUITexture::GetTexture() const { return m_Texture.Get(); }

void GUITexture::SetTexture(Texture* texture) {
    m_Texture = PPtr<Texture>(texture);
    if (texture) {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
    }
    m_CachedMipLimit = MipLimitOf(texture);
    BuildMaterialProperties();
}

void GUITexture::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    BuildMaterialProperties();
}

void GUITexture::BuildMaterialProperties() {
    Shader* shader = nullptr;
    GetGUITextureMaterial(&shader);
    Texture* texture = m_Texture.Get();
    if (!texture) return;
    if (m_Sheet) m_Sheet->Release();
    m_Sheet = nullptr;
    Tintwork::ParsedShader* runtime = shader ? shader->GetRuntimeShader() : nullptr;
    if (!runtime) return;
    m_Sheet = runtime->MakeProperties();
    m_Sheet->SetTexture(MainTexID(), texture);
    if (!m_Sheet->FindTexEnv(MainTexID())) return;

    // A sheet built before the texture's size was known (0 x 0) counts as a
    // power of two; the first render re-measures.
    const int width = m_CachedWidth > 0 ? m_CachedWidth : 1, height = m_CachedHeight > 0 ? m_CachedHeight : 1;
    const Vector2f fraction = GetGUITexturePaddedScale(*texture, width, height);
    if (fraction.x != 1.f || fraction.y != 1.f) {
        // The scale vector alone carries the reduction to the data.
        const Vector2f scale(fraction.x * texture->GetUVScale().x, fraction.y * texture->GetUVScale().y);
        m_Sheet->SetTextureScale(MainTexID(), scale.x, scale.y);
    } else {
        m_Sheet->SetTextureScale(MainTexID(), 1.f, 1.f);
    }
    m_Sheet->SetTextureOffset(MainTexID(), 0.f, 0.f);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraRect) {
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return Rectf();
    const Transform& transform = gameObject->GetTransform();
    const Vector3f p = transform.GetPosition();
    const Vector3f s = transform.GetLossyScale();
    Rectf r;
    r.x = m_PixelInset.x + cameraRect.width * (p.x - s.x * 0.5f);
    r.y = m_PixelInset.y + cameraRect.height * (p.y - s.y * 0.5f);
    r.width = cameraRect.width * (p.x + s.x * 0.5f) + m_PixelInset.x + m_PixelInset.width - r.x;
    r.height = cameraRect.height * (p.y + s.y * 0.5f) + m_PixelInset.y + m_PixelInset.height - r.y;
    return r;
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect) {
    Texture* texture = m_Texture.Get();
    if (!texture || !IsGfxDevicePresent()) return;
    const int mipLimit = MipLimitOf(texture);
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        mipLimit != m_CachedMipLimit) {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipLimit = mipLimit;
        BuildMaterialProperties();
    }
    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    LoadPixelMatrix(Rectf(0.f, 0.f, cameraRect.width, cameraRect.height), device, true, false);
    DrawGUITexture(GetScreenRect(cameraRect));
}

void GUITexture::DrawGUITexture(const Rectf& r) {
    Texture* texture = m_Texture.Get();
    if (!texture || !m_Sheet) return;
    const ColorRGBA32 color = ColorRGBA32::FromColorRGBA(m_Color);
    const float tw = float(texture->GetDataWidth()), th = float(texture->GetDataHeight());
    const float x0 = RoundGUIEdge(r.x), x3 = RoundGUIEdge(r.x + r.width);
    const float y0 = RoundGUIEdge(r.y), y3 = RoundGUIEdge(r.y + r.height);
    // y points up here: rows from the bottom.
    const float xs[4] = {x0, x0 + float(m_LeftBorder), x3 - float(m_RightBorder), x3};
    const float us[4] = {0.f, float(m_LeftBorder) / tw, 1.f - float(m_RightBorder) / tw, 1.f};
    const float ys[4] = {y0, y0 + float(m_BottomBorder), y3 - float(m_TopBorder), y3};
    const float vs[4] = {0.f, float(m_BottomBorder) / th, 1.f - float(m_TopBorder) / th, 1.f};
    if (!WriteGUIQuadGrid(xs, us, ys, vs, true, color)) return;

    Shader* shader = nullptr;
    GetGUITextureMaterial(&shader);
    Tintwork::ParsedShader* runtime = shader ? shader->GetRuntimeShader() : nullptr;
    const int active = runtime ? runtime->GetActiveSubShaderIndex() : -1;
    if (active < 0 || size_t(active) >= runtime->GetSubShaders().size()) return;
    Tintwork::SubShader* sub = runtime->GetSubShaders()[size_t(active)];
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    for (int pass = 0; pass < sub->GetPassCount(); ++pass)
        if (const ChannelAssigns* channels = sub->GetPass(pass)->ApplyPass(0, *m_Sheet, shader))
            vbo.DrawChunk(*channels);
}

ORVAN_DEFINE_OBJECT_PRODUCE(GUITexture)
