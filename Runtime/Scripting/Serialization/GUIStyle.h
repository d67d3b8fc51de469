#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

// The native values behind the script API's RectOffset and GUIStyle
// wrappers, as far as their data goes: what is stored, described and
// remapped. Drawing and measuring belong to the immediate-mode GUI.

// Reference tags naming the referenced classes in the data without the
// texture and font classes themselves.
struct GUITextureReference {
    static constexpr int kClassID = 28;
    static constexpr const char* kClassName = "Texture2D";
};
struct GUIFontReference {
    static constexpr int kClassID = 128;
    static constexpr const char* kClassName = "Font";
};

struct RectOffset {
    int32_t m_Left = 0, m_Right = 0, m_Top = 0, m_Bottom = 0;

    bool operator==(const RectOffset&) const = default;
    static const char* GetTypeString() { return "RectOffset"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Right, "m_Right");
        transfer.Transfer(m_Top, "m_Top");
        transfer.Transfer(m_Bottom, "m_Bottom");
    }
};

struct GUIStyleState {
    PPtr<GUITextureReference> m_Background;
    ColorRGBAf m_TextColor{0.f, 0.f, 0.f, 1.f};

    static const char* GetTypeString() { return "GUIStyleState"; }
    static constexpr size_t kMinSerializedByteSize = 24;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Background, "m_Background");
        transfer.Transfer(m_TextColor, "m_TextColor");
    }
};

class GUIStyle {
public:
    static constexpr int kStateCount = 8;

    EngineString m_Name;
    // Normal, hover, active, focused, then the four "on" states.
    GUIStyleState m_States[kStateCount];
    RectOffset m_Border, m_Margin, m_Padding, m_Overflow;
    PPtr<GUIFontReference> m_Font;
    int32_t m_FontSize = 0, m_FontStyle = 0, m_Alignment = 0;
    bool m_WordWrap = false, m_RichText = true;
    int32_t m_TextClipping = 0, m_ImagePosition = 0;
    Vector2f m_ContentOffset{0.f, 0.f};
    float m_FixedWidth = 0.f, m_FixedHeight = 0.f;
    bool m_StretchWidth = false, m_StretchHeight = false;

    static const char* GetTypeString() { return "GUIStyle"; }
    // Empty name, eight states, four offsets, font, and the scalars.
    static constexpr size_t kMinSerializedByteSize = 4 + kStateCount * 24 + 4 * 16 + 8 + 12 + 4 + 8 + 8 + 8 + 4;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static constexpr const char* kStateNames[kStateCount] = {"m_Normal",   "m_Hover",   "m_Active",
                                                                 "m_Focused",  "m_OnNormal", "m_OnHover",
                                                                 "m_OnActive", "m_OnFocused"};
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        for (int i = 0; i < kStateCount; ++i) transfer.Transfer(m_States[i], kStateNames[i]);
        transfer.Transfer(m_Border, "m_Border");
        transfer.Transfer(m_Margin, "m_Margin");
        transfer.Transfer(m_Padding, "m_Padding");
        transfer.Transfer(m_Overflow, "m_Overflow");
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Transfer(m_WordWrap, "m_WordWrap");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(m_TextClipping, "m_TextClipping");
        transfer.Transfer(m_ImagePosition, "m_ImagePosition");
        transfer.Transfer(m_ContentOffset, "m_ContentOffset");
        transfer.Transfer(m_FixedWidth, "m_FixedWidth");
        transfer.Transfer(m_FixedHeight, "m_FixedHeight");
        transfer.Transfer(m_StretchWidth, "m_StretchWidth");
        transfer.Transfer(m_StretchHeight, "m_StretchHeight");
        transfer.Align();
    }
};
