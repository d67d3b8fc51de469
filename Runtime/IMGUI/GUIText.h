#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/IMGUI/GUIElement.h"

class Font;
class Material;
class TextMeshCacheEntry;

// A retained screen-space text (class 132), drawn by every camera with a GUI
// layer at its transform's position in viewport fractions: pixel-exact at the
// font's own size, or scaled by the transform. Its mesh comes from the text
// mesh cache. No font or material means the built-in default font
// ("Arial.ttf") and its material.
class GUIText : public GUIElement {
    ORVAN_DECLARE_OBJECT_CLASS(GUIText, GUIElement)
    ORVAN_DECLARE_TRANSFER

public:
    GUIText(MemoryLabel label, ObjectCreationMode mode);
    ~GUIText() override;

    void Reset() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    struct FontAndMaterial {
        Font* font = nullptr;
        Material* material = nullptr;
    };
    // The element's font and material, the default font's for what is
    // missing; both null (with "Couldn't load default font!" or "Couldn't load
    // default font material!") when the default font is unusable.
    FontAndMaterial GetFontAndMaterial();
    // The material this element alone draws with: an owned copy of its
    // material (made once, then stored as m_Material). Null, storing nothing,
    // when there is no material at all.
    Material* GetOwnedMaterial();

    const EngineString& GetText() const { return m_Text; }
    void SetText(const char* utf8) { m_Text.assign(utf8 ? utf8 : ""); }
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment) { m_Alignment = int16_t(alignment); }
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor) { m_Anchor = int16_t(anchor); }
    void SetFont(Font* font);
    void SetMaterial(Material* material);
    PPtr<Font> GetFontReference() const { return m_Font; }
    PPtr<Material> GetMaterialReference() const { return m_Material; }

    // Where the text block lies for a camera rectangle: the placement shared
    // by drawing and the screen rectangle. False when there is nothing to
    // place (no text, no font, no cache entry).
    struct Placement {
        TextMeshCacheEntry* entry = nullptr;
        float width = 0.f, height = 0.f;  // of the text block
        Vector2f offset{0.f, 0.f};        // (ox, oy) by the anchor
    };
    bool GetPlacement(Font& font, Placement& out);

    // Forgets the cached default font (engine shut-down, tests).
    static void ForgetDefaultFont();

    EngineString m_Text;
    int16_t m_Alignment = 0;  // 0 left, 1 centre, 2 right
    int16_t m_Anchor = 0;     // 0 upper left .. 8 lower right
    float m_LineSpacing = 1.f;
    float m_TabSize = 4.f;
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset{0.f, 0.f};
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
};
