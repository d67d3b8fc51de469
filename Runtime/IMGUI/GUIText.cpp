#include "Runtime/IMGUI/GUIText.h"

#include <cmath>
#include <cstring>

#include "Runtime/Camera/DeviceMatricesState.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

// The packed colour as the stream holds it: one "rgba" word, red in the low
// byte, under node version 2.
struct PackedTextColor {
    uint32_t rgba = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    [[maybe_unused]] static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(rgba, "rgba");
    }
};

std::u16string ToUTF16(const EngineString& text) {
    DynamicArray<uint16_t> units;
    UTF8ToUTF16Array(std::string_view(text.c_str(), text.size()), units);
    return std::u16string(units.begin(), units.end());
}

Material* ResolveFontMaterial(const Font& font) { return PPtr<Material>(font.GetMaterial().GetInstanceID()).Get(); }

// The default font, looked up once; its material checked on the first
// successful lookup.
struct DefaultFont {
    int fontID = 0;
    bool lookedUp = false;
};
DefaultFont s_Default;

}  // namespace

GUIText::GUIText(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
GUIText::~GUIText() = default;

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", kMetaFlagPlainField);
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kMetaFlagPlainField);
    transfer.Transfer(m_Alignment, "m_Alignment", kMetaFlagPlainField);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    PackedTextColor color{uint32_t(m_Color.r) | uint32_t(m_Color.g) << 8 | uint32_t(m_Color.b) << 16 |
                          uint32_t(m_Color.a) << 24};
    transfer.Transfer(color, "m_Color");
    m_Color = ColorRGBA32(uint8_t(color.rgba), uint8_t(color.rgba >> 8), uint8_t(color.rgba >> 16),
                          uint8_t(color.rgba >> 24));
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
}

ORVAN_DEFINE_TRANSFER(GUIText)
ORVAN_INSTANTIATE_TRANSFER(GUIText)

void GUIText::Reset() {
    Super::Reset();
    m_PixelCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.f;
    m_TabSize = 4.f;
    m_PixelOffset = Vector2f(0.f, 0.f);
}

void GUIText::SetFont(Font* font) { m_Font = PPtr<Font>(font); }
void GUIText::SetMaterial(Material* material) { m_Material = PPtr<Material>(material); }

void GUIText::ForgetDefaultFont() { s_Default = DefaultFont(); }

GUIText::FontAndMaterial GUIText::GetFontAndMaterial() {
    FontAndMaterial result;
    result.font = m_Font.Get();
    result.material = m_Material.Get();
    if (result.font && !result.material) result.material = ResolveFontMaterial(*result.font);
    if (result.font && result.material) return result;

    Font* defaultFont = PPtr<Font>(s_Default.fontID).Get();
    if (!defaultFont) {
        const bool first = !s_Default.lookedUp;
        defaultFont = GetBuiltinTextFont();
        s_Default.lookedUp = true;
        s_Default.fontID = defaultFont ? defaultFont->GetInstanceID() : 0;
        if (!defaultFont) {
            LogString("Couldn't load default font!");
            return FontAndMaterial();
        }
        if (first && !ResolveFontMaterial(*defaultFont)) {
            LogString("Couldn't load default font material!");
            return FontAndMaterial();
        }
    }
    if (!result.font) result.font = defaultFont;
    if (!result.material) result.material = ResolveFontMaterial(*defaultFont);
    if (!result.material) return FontAndMaterial();
    return result;
}

Material* GUIText::GetOwnedMaterial() {
    Material* material = GetFontAndMaterial().material;
    if (!material) {
        // "Font.mat" is looked up only where the built-in resources have it:
        // without one there is nothing to copy, and nothing is stored.
        for (const auto& entry : GetBuiltinResourceManager().GetEntries())
            if (entry.classID == kClassMaterial && std::strcmp(entry.name, "Font.mat") == 0)
                material = static_cast<Material*>(GetBuiltinResourceManager().GetResource(kClassMaterial, "Font.mat"));
    }
    if (!material) return nullptr;
    Material* owned = Material::GetInstantiatedMaterial(material, GetInstanceID());
    if (owned && owned != material) SetMaterial(owned);
    return owned;
}

bool GUIText::GetPlacement(Font& font, Placement& out) {
    out.entry = TextMeshCache::Get(ToUTF16(m_Text), &font, m_Anchor, m_Alignment, m_RichText, m_PixelCorrect,
                                   m_Color, m_FontSize, 0.f, m_TabSize, m_LineSpacing, m_FontStyle);
    if (!out.entry) return false;
    out.width = out.entry->GetTextWidth();
    out.height = out.entry->GetTextHeight();
    out.offset = out.entry->GetTextOffset(Rectf(0.f, 0.f, -out.width, 2.f * out.height));
    return true;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect) {
    if (m_Text.empty() || !IsGfxDevicePresent()) return;
    const FontAndMaterial fm = GetFontAndMaterial();
    if (!fm.font || !fm.material) return;
    Placement placement;
    if (!GetPlacement(*fm.font, placement)) return;
    Mesh* mesh = placement.entry->GetMesh();
    if (!mesh || mesh->GetVertexCount() == 0) return;
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (!gameObject) return;

    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    const float w = placement.width;
    float ox = placement.offset.x;
    const float oy = placement.offset.y;
    // Centred and right-aligned lines are laid out around and left of x = 0.
    if (m_Alignment == 1)
        ox += m_PixelCorrect ? std::floor(w * 0.5f + 0.5f) : w * 0.5f;
    else if (m_Alignment == 2)
        ox += w;

    const Vector3f p = gameObject->GetTransform().GetPosition();
    Matrix4x4f view;
    view.SetIdentity();
    if (m_PixelCorrect) {
        LoadPixelMatrix(Rectf(0.f, 0.f, cameraRect.width, cameraRect.height), device, true, false);
        const float x = std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5f);
        const float y = std::floor(p.y * cameraRect.height + m_PixelOffset.y + 0.5f);
        view.Get(1, 1) = -1.f;
        view.Get(0, 3) = x + ox;
        view.Get(1, 3) = y + oy;
    } else {
        LoadFullScreenOrthoMatrix(false, device, -1.f, 100.f);
        const Vector3f s = gameObject->GetTransform().GetLossyScale();
        const float k = fm.font->GetPixelScale();
        const float sx = s.x * k * 0.05f, sy = -s.y * k * 0.05f;
        view.Get(0, 0) = sx;
        view.Get(1, 1) = sy;
        view.Get(0, 3) = p.x + ox * sx;
        view.Get(1, 3) = p.y - oy * sy;
    }
    device.SetViewMatrix(view.GetPtr());
    const int passes = fm.material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = fm.material->SetPass(pass, 0)) placement.entry->Render(*channels);
}

Rectf GUIText::GetScreenRect(const Rectf& cameraRect) {
    (void)cameraRect;  // the hit rectangle follows the window, not the camera
    if (m_Text.empty()) return Rectf();
    const FontAndMaterial fm = GetFontAndMaterial();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    Placement placement;
    if (!fm.font || !gameObject || !GetPlacement(*fm.font, placement)) return Rectf();
    const Rectf& window = GetRenderManager().GetWindowRect();
    const float sw = window.width, sh = window.height;
    const float w = placement.width, h = placement.height;
    const float ox = placement.offset.x, oy = placement.offset.y;
    const Vector3f p = gameObject->GetTransform().GetPosition();
    Rectf r;
    if (m_PixelCorrect) {
        const float x = std::floor(p.x * sw + m_PixelOffset.x + 0.5f);
        const float y = std::floor(p.y * sh + m_PixelOffset.y + 0.5f);
        r = Rectf(x + ox, y + oy - h, w, h);
    } else {
        const Vector3f s = gameObject->GetTransform().GetLossyScale();
        const float k = fm.font->GetPixelScale();
        const float sx = s.x * k * 0.05f, sy = -s.y * k * 0.05f;
        r = Rectf((p.x + ox * sx) * sw, (p.y - oy * sy) * sh, w * sx * sw, h * sy * sh);
    }
    if (r.height < 0.f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

ORVAN_DEFINE_OBJECT_PRODUCE(GUIText)
