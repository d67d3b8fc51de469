#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"

class Font;
class Mesh;

// A string shown as 3D geometry: the glyph quads of its text, laid out
// through the text mesh cache, in a mesh it owns and hands to the mesh
// renderer (exact class) of its game object. Nothing per frame: the mesh is
// rebuilt when loaded active, when the text changes and when a dynamic font
// rebuilds its glyph texture.
class TextMesh : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(TextMesh, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    TextMesh(MemoryLabel label, ObjectCreationMode mode);
    ~TextMesh() override;

    void Reset() override;
    void OnAfterLoad(int mode) override;

    static void InitializeClass();
    static void CleanupClass();
    // Rebuilds every text mesh (a glyph texture was rebuilt).
    static void RefreshAllTextMeshes();

    const EngineString& GetText() const { return m_Text; }
    // Stores and rebuilds only when the text differs.
    void SetText(const EngineString& text);
    // m_Font resolved, else the built-in "Arial.ttf"; null when neither is
    // there.
    Font* GetFont() const;
    void SetFont(PPtr<Font> font);
    // The owned mesh, made on first need.
    Mesh* GetMesh();
    void ApplyToMesh();
    void AssignMeshToRenderer();
    // Rebuilds of the mesh since creation.
    int GetRebuildCount() const { return m_RebuildCount; }

    float GetOffsetZ() const { return m_OffsetZ; }
    void SetOffsetZ(float value) { m_OffsetZ = value; ApplyToMesh(); }
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float value) { m_CharacterSize = value; ApplyToMesh(); }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value) { m_LineSpacing = value; ApplyToMesh(); }
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int value) { m_Anchor = int16_t(value); ApplyToMesh(); }
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int value) { m_Alignment = int16_t(value); ApplyToMesh(); }
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float value) { m_TabSize = value; ApplyToMesh(); }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int value) { m_FontSize = value; ApplyToMesh(); }
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int value) { m_FontStyle = value; ApplyToMesh(); }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool value) { m_RichText = value; ApplyToMesh(); }
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 value) { m_Color = value; ApplyToMesh(); }

private:
    EngineString m_Text;
    float m_OffsetZ = 0.f;
    float m_CharacterSize = 1.f;
    float m_LineSpacing = 1.f;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    float m_TabSize = 4.f;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color{255, 255, 255, 255};

    PPtr<Mesh> m_Mesh;  // by instance ID: the engine's shut-down may destroy it first
    int m_RebuildCount = 0;
};
