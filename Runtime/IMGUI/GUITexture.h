#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/IMGUI/GUIElement.h"

class Texture;
namespace Tintwork {
class PropertySheet;
}

// A retained screen-space image (class 131): its texture drawn by every
// camera with a GUI layer in the rectangle of its transform (position = the
// centre, scale = the size, in viewport fractions) plus a pixel inset,
// nine-sliced by four pixel borders. It keeps its own property sheet for the
// GUI texture shader.
class GUITexture : public GUIElement {
    ORVAN_DECLARE_OBJECT_CLASS(GUITexture, GUIElement)
    ORVAN_DECLARE_TRANSFER

public:
    GUITexture(MemoryLabel label, ObjectCreationMode mode);
    ~GUITexture() override;

    void Reset() override;
    void OnAfterLoad(int mode) override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // Rebuilds the property sheet ("_MainTex" and its scale).
    void BuildMaterialProperties();
    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    // Read and written directly: no rebuild.
    Rectf m_PixelInset{0.f, 0.f, 0.f, 0.f};

    Tintwork::PropertySheet* GetPropertySheet() const { return m_Sheet; }

    static void InitializeClass() {}
    static void CleanupClass();

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};

private:
    void DrawGUITexture(const Rectf& r);

    Tintwork::PropertySheet* m_Sheet = nullptr;  // owned reference
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedMipLimit = 0;
};
