#include <algorithm>
#include <cmath>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUILabel.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

namespace {

void DrawWithBlendMaterial(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                           ColorRGBA32 color) {
    DrawGUITexture(rect, texture, left, right, top, bottom, color);
}
GUIStyleTextureDrawer s_TextureDrawer = &DrawWithBlendMaterial;

int s_DefaultSkins[3] = {0, 0, 0};

constexpr float kAlignX[9] = {0.f, 0.5f, 1.f, 0.f, 0.5f, 1.f, 0.f, 0.5f, 1.f};
constexpr float kAlignY[9] = {0.f, 0.f, 0.f, 0.5f, 0.5f, 0.5f, 1.f, 1.f, 1.f};

template <class T>
T* Resolve(int instanceID, int classID) {
    if (instanceID == 0) return nullptr;
    Object* object = ResolveInstanceID(instanceID);
    return Object::IsDerivedFrom(object, classID) ? static_cast<T*>(object) : nullptr;
}

Texture* ResolveTexture(int instanceID) { return Resolve<Texture>(instanceID, kClassTexture); }
Font* ResolveFont(int instanceID) { return Resolve<Font>(instanceID, kClassFont); }

bool HasBackground(const GUIStyleState& state) {
    return ResolveTexture(state.m_Background.GetInstanceID()) != nullptr;
}

bool Contains(const Rectf& r, const Vector2f& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b) {
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

int HorizontalAlignment(int anchor) { return anchor >= 0 && anchor <= 8 ? anchor % 3 : 0; }

// The colour measuring uses: the GUI colours with the normal text colour.
ColorRGBA32 MeasuringColor(const GUIState& state, const GUIStyle& style) {
    ColorRGBAf c = Multiply(Multiply(state.color, state.contentColor), style.m_Normal.m_TextColor);
    if (!state.enabled) c.a *= 0.5f;
    return ColorRGBA32::FromColorRGBA(c);
}

void DrawClippedTexture(const Rectf& rect, Texture* texture, const ColorRGBAf& color, const RectOffset& border) {
    s_TextureDrawer(rect, texture, border.m_Left, border.m_Right, border.m_Top, border.m_Bottom,
                    ColorRGBA32::FromColorRGBA(color));
}

Rectf Intersect(const Rectf& a, const Rectf& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return Rectf(x, y, std::max(right - x, 0.f), std::max(bottom - y, 0.f));
}

}  // namespace

void SetGUIStyleTextureDrawer(GUIStyleTextureDrawer drawer) {
    s_TextureDrawer = drawer ? drawer : &DrawWithBlendMaterial;
}

// --- Fonts and skin

Object* GetDefaultGUISkin(int index) {
    if (index < 0 || index > 2) return nullptr;
    if (s_DefaultSkins[0] == 0 || !ResolveInstanceID(s_DefaultSkins[0])) {
        Object* skin = GetBuiltinResourceManager().GetResource(kClassScriptBehaviour, "GameSkin/GameSkin.guiskin");
        s_DefaultSkins[0] = skin ? skin->GetInstanceID() : 0;
    }
    return s_DefaultSkins[index] ? ResolveInstanceID(s_DefaultSkins[index]) : nullptr;
}

// --- Drawing

void GUIStyle::Draw(GUIState& state, const Rectf& position, const GUIContent& content, int controlID, bool on) const {
    const InputEvent& event = *state.currentEvent;
    const int hot = state.shared->hotControl;
    const bool mouseInside = Contains(position, event.mousePosition);
    bool isHover = false;
    bool underMouse = false;
    if (mouseInside && state.clipState.IsEnabled()) {
        state.mouseUsed = 1;
        isHover = hot == controlID || hot == 0;
        underMouse = true;
    }
    const bool isActive = hot == controlID && state.enabled && mouseInside;
    const bool hasKeyboardFocus = state.keyboardControl == controlID && state.enabled && state.hasKeyboardFocus;
    Draw(state, position, content, isHover, isActive, on, hasKeyboardFocus);
    if (!content.tooltip.empty()) {
        if (underMouse || isActive || hot == controlID) state.SetMouseTooltip(content.tooltip);
        if (hasKeyboardFocus) state.SetKeyboardTooltip(content.tooltip);
    }
}

void GUIStyle::Draw(GUIState& state, const Rectf& position, const GUIContent& content, bool isHover, bool isActive,
                    bool on, bool hasKeyboardFocus) const {
    const float width = m_FixedWidth != 0.f ? m_FixedWidth : position.width;
    const float height = m_FixedHeight != 0.f ? m_FixedHeight : position.height;
    const float left = std::floor(position.x + 0.5f);
    const float top = std::floor(position.y + 0.5f);
    const float right = std::floor(position.x + width + 0.5f);
    const float bottom = std::floor(position.y + height + 0.5f);
    const Rectf rect(left, top, right - left, bottom - top);
    const Rectf& visible = state.clipState.GetVisibleRect();
    if (bottom < visible.y || top > visible.y + visible.height) return;
    const GUIStyleState& styleState =
        GetStyleState(state, isHover && state.shared->hoverAllowed, isActive, on, hasKeyboardFocus);
    DrawBackground(state, rect, styleState);
    DrawContent(state, rect, content, styleState);
}

const GUIStyleState& GUIStyle::GetStyleState(GUIState& state, bool hover, bool active, bool on, bool focus) const {
    const GUIStyleState& hoverState = on ? m_OnHover : m_Hover;
    const GUIStyleState& focusState = on ? m_OnFocused : m_Focused;
    const GUIStyleState& activeState = on ? m_OnActive : m_Active;
    const GUIStyleState* candidate = nullptr;
    if (hover && HasBackground(hoverState)) candidate = &hoverState;
    if (focus) {
        if (HasBackground(focusState))
            candidate = &focusState;
        else if (HasBackground(hoverState))
            candidate = &hoverState;
    }
    if (active && hover && HasBackground(activeState)) candidate = &activeState;
    if (!on) {
        if (!state.enabled) candidate = &m_Normal;
        return candidate && HasBackground(*candidate) ? *candidate : m_Normal;
    }
    if (state.enabled && candidate && HasBackground(*candidate)) return *candidate;
    return HasBackground(m_OnNormal) ? m_OnNormal : m_Normal;
}

void GUIStyle::DrawBackground(GUIState& state, const Rectf& rect, const GUIStyleState& styleState) const {
    ApplyGUIClipRect(state.clipState.GetVisibleRect());
    Texture* background = ResolveTexture(styleState.m_Background.GetInstanceID());
    if (!background) return;
    ColorRGBAf color = Multiply(state.color, state.backgroundColor);
    if (!state.enabled) color.a *= 0.5f;
    const Rectf grown(rect.x - float(m_Overflow.m_Left), rect.y - float(m_Overflow.m_Top),
                      rect.width + float(m_Overflow.m_Left + m_Overflow.m_Right),
                      rect.height + float(m_Overflow.m_Top + m_Overflow.m_Bottom));
    DrawClippedTexture(grown, background, color, m_Border);
}

void GUIStyle::DrawContent(GUIState& state, const Rectf& rect, const GUIContent& content,
                           const GUIStyleState& styleState) const {
    ColorRGBAf imageColor = Multiply(state.color, state.contentColor);
    ColorRGBAf textColor = Multiply(styleState.m_TextColor, imageColor);
    if (!state.enabled) {
        imageColor.a *= 0.5f;
        textColor.a *= 0.5f;
    }
    TextMeshCacheEntry* entry = nullptr;
    Vector2f textSize(0.f, 0.f);
    if (m_ImagePosition != kImageOnly && !content.text.empty()) {
        entry = GetTextMeshForContent(state, rect, content, ColorRGBA32::FromColorRGBA(textColor));
        if (entry) textSize = Vector2f(entry->GetTextWidth(), entry->GetTextHeight());
    }
    Texture* image = m_ImagePosition != kTextOnly ? ResolveTexture(content.image) : nullptr;
    const Vector2f imageSize =
        image ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0.f, 0.f);
    const Rectf contentRect = m_Padding.Remove(rect);
    Rectf imageRect, textRect;
    float totalWidth = 0.f, totalHeight = 0.f;
    LayoutContent(contentRect, imageSize, textSize, m_ImagePosition, m_Alignment, m_ContentOffset, imageRect, textRect,
                  totalWidth, totalHeight);

    const Rectf& visible = state.clipState.GetVisibleRect();
    bool clipped = false;
    if (m_TextClipping != kOverflow && (totalWidth > contentRect.width || totalHeight > contentRect.height)) {
        const Rectf moved(contentRect.x + m_ContentOffset.x + clipOffset.x, contentRect.y + m_ContentOffset.y + clipOffset.y,
                          contentRect.width, contentRect.height);
        const Rectf clip = Intersect(moved, visible);
        if (clip.width == 0.f || clip.height == 0.f) return;
        ApplyGUIClipRect(clip);
        clipped = true;
    } else {
        ApplyGUIClipRect(visible);
    }
    if (textRect.width != 0.f && entry) DrawText(state, textRect, *entry, textColor);
    if (imageRect.width != 0.f && image) DrawClippedTexture(imageRect, image, imageColor, RectOffset());
    if (clipped) ApplyGUIClipRect(visible);
}

void GUIStyle::LayoutContent(const Rectf& c, const Vector2f& imageSize, const Vector2f& textSize, int position,
                             int alignment, const Vector2f& offset, Rectf& imageRect, Rectf& textRect,
                             float& totalWidth, float& totalHeight) {
    imageRect = textRect = Rectf(0.f, 0.f, 0.f, 0.f);
    const float iw = imageSize.x, ih = imageSize.y, tw = textSize.x, th = textSize.y;
    float sw = iw, sh = ih;
    auto scale = [&](float k) {
        sw = std::floor(k * iw + 0.5f);
        sh = std::floor(k * ih + 0.5f);
    };
    switch (position) {
        case kImageLeft:
            if (iw > 0.f) scale(std::clamp(std::min((c.width - tw) / iw, c.height / ih), 0.f, 1.f));
            totalWidth = sw + tw;
            totalHeight = std::max(sh, th);
            break;
        case kImageAbove:
            if (iw > 0.f) scale(std::clamp(std::min(c.width / iw, (c.height - th) / ih), 0.f, 1.f));
            totalWidth = std::max(sw, tw);
            totalHeight = sh + th;
            break;
        case kImageOnly:
            if (iw > 0.f) scale(std::min(std::min(c.width / iw, c.height / ih), 1.f));
            totalWidth = sw;
            totalHeight = sh;
            break;
        case kTextOnly:
            totalWidth = tw;
            totalHeight = th;
            break;
        default:
            totalWidth = totalHeight = 0.f;
            return;
    }
    const bool known = alignment >= 0 && alignment <= 8;
    const float fx = known ? kAlignX[alignment] : 0.f;
    const float fy = known ? kAlignY[alignment] : 0.f;
    const float x = std::floor(c.x + fx * (c.width - totalWidth) + offset.x + 0.5f);
    const float y = std::floor(c.y + fy * (c.height - totalHeight) + offset.y + 0.5f);
    switch (position) {
        case kImageLeft:
            if (sw > 0.f) imageRect = Rectf(x, y + (totalHeight - sh) * 0.5f, sw, sh);
            if (tw > 0.f) textRect = Rectf(sw > 0.f ? x + sw + 1.f : x, y + (totalHeight - th) * 0.5f, tw, th);
            break;
        case kImageAbove:
            if (sw > 0.f) imageRect = Rectf(std::floor(x + (totalWidth - sw) * 0.5f + 0.5f), y, sw, sh);
            if (tw > 0.f) textRect = Rectf(std::floor(x + (totalWidth - tw) * 0.5f + 0.5f), y + sh, tw, th);
            break;
        case kImageOnly:
            if (sw > 0.f) imageRect = Rectf(std::floor(x + (totalWidth - sw) * 0.5f + 0.5f), y, sw, sh);
            break;
        case kTextOnly:
            if (tw > 0.f) textRect = Rectf(x, y, tw, th);
            break;
    }
}

TextMeshCacheEntry* GUIStyle::GetTextMeshForContent(GUIState&, const Rectf& rect, const GUIContent& content,
                                                    ColorRGBA32 color) const {
    const Rectf inner = m_Padding.Remove(rect);
    float wrapWidth = 0.f;
    if (m_WordWrap) {
        if (m_ImagePosition == kImageOnly) return nullptr;
        wrapWidth = inner.width;
        if (m_ImagePosition == kImageLeft)
            if (Texture* image = ResolveTexture(content.image)) {
                const float iw = float(image->GetDataWidth());
                const float ih = float(image->GetDataHeight());
                if (iw > 0.f && ih > 0.f) {
                    const float s = std::clamp(std::min(inner.width / iw, inner.height / ih), 0.f, 1.f);
                    wrapWidth -= std::floor(iw * s + 0.5f);
                }
            }
    }
    Font* font = GetCurrentFont();
    if (!font) return nullptr;
    return TextMeshCache::Get(content.text, font, m_Alignment, HorizontalAlignment(m_Alignment), m_RichText, true,
                              color, m_FontSize, wrapWidth, 16.f, 1.f, m_FontStyle);
}

void GUIStyle::DrawText(GUIState&, const Rectf& textRect, TextMeshCacheEntry& entry, const ColorRGBAf& color) const {
    Material* material = GetGUITextMaterial();
    if (!material || !IsGfxDevicePresent()) return;
    static const int colorID = FastPropertyName("_Color").index;
    static const int mainTexID = FastPropertyName("_MainTex").index;
    Texture* texture = nullptr;
    if (Font* font = GetCurrentFont()) {
        texture = ResolveTexture(font->GetTexture().GetInstanceID());
        if (!texture)
            if (Material* fontMaterial = Resolve<Material>(font->GetMaterial().GetInstanceID(), kClassMaterial))
                texture = fontMaterial->GetTexture(mainTexID);
    }
    material->SetColor(colorID, color);
    material->SetTexture(mainTexID, texture);

    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView, savedWorld;
    device.GetViewMatrix(savedView);
    device.GetWorldMatrix(savedWorld);
    const Vector2f offset = entry.GetTextOffset(textRect);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.f));
    device.SetViewMatrix(view.GetPtr());
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass)) entry.Render(*channels);
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

// --- Measuring

Vector2f GUIStyle::CalcSize(GUIState& state, const GUIContent& content) const {
    if (m_FixedWidth != 0.f && m_FixedHeight != 0.f) return Vector2f(m_FixedWidth, m_FixedHeight);
    Vector2f text(0.f, 0.f);
    if (!content.text.empty() && m_ImagePosition != kImageOnly)
        if (TextMeshCacheEntry* entry =
                GetTextMeshForContent(state, Rectf(0.f, 0.f, 0.f, 0.f), content, MeasuringColor(state, *this)))
            text = Vector2f(entry->GetTextWidth(), entry->GetTextHeight());
    Texture* image = ResolveTexture(content.image);
    Vector2f picture(0.f, 0.f);
    if (image && m_ImagePosition != kTextOnly)
        picture = Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight()));
    Vector2f size(0.f, 0.f);
    switch (m_ImagePosition) {
        case kImageLeft: size = Vector2f(text.x + picture.x, std::max(text.y, picture.y)); break;
        case kImageAbove: size = Vector2f(std::max(text.x, picture.x), text.y + picture.y); break;
        case kImageOnly: size = picture; break;
        case kTextOnly: size = text; break;
        default: break;
    }
    if (m_ImagePosition != kImageOnly && !image && content.text.empty()) size.y = GetLineHeight();
    size.x = m_FixedWidth != 0.f ? m_FixedWidth : size.x + float(m_Padding.GetHorizontal());
    size.y = m_FixedHeight != 0.f ? m_FixedHeight : size.y + float(m_Padding.GetVertical());
    return size;
}

float GUIStyle::CalcHeight(GUIState& state, const GUIContent& content, float width) const {
    if (m_FixedHeight != 0.f) return m_FixedHeight;
    Texture* image = ResolveTexture(content.image);
    const float ih = image ? float(image->GetDataHeight()) : 0.f;
    float th = 0.f;
    if (TextMeshCacheEntry* entry =
            GetTextMeshForContent(state, Rectf(0.f, 0.f, width, 1000.f), content, MeasuringColor(state, *this)))
        th = entry->GetTextHeight();
    float height = 0.f;
    switch (m_ImagePosition) {
        case kImageLeft: height = std::max(ih, th); break;
        case kImageAbove: height = ih + th; break;
        case kImageOnly: height = ih; break;
        case kTextOnly: height = th; break;
        default: break;
    }
    return height + float(m_Padding.GetVertical());
}

void GUIStyle::CalcMinMaxWidth(GUIState&, const GUIContent& content, float& minWidth, float& maxWidth) const {
    if (m_FixedWidth != 0.f) {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    minWidth = maxWidth = 0.f;
    const bool ownFont = ResolveFont(m_Font.GetInstanceID()) != nullptr;
    if (Font* font = GetCurrentFont())
        if (TextMeshCacheEntry* entry = TextMeshCache::Get(
                content.text, font, m_Alignment, HorizontalAlignment(m_Alignment), m_RichText, true,
                ColorRGBA32(255, 255, 255, 255), ownFont ? m_FontSize : 0, 0.f, 16.f, 1.f, ownFont ? m_FontStyle : 0)) {
            maxWidth = minWidth = entry->GetTextWidth();
            if (m_WordWrap) minWidth = std::min(minWidth, 32.f);
        }
    if (Texture* image = ResolveTexture(content.image)) {
        const float iw = float(image->GetDataWidth());
        switch (m_ImagePosition) {
            case kImageOnly: minWidth = maxWidth = iw; break;
            case kImageAbove:
                minWidth = std::max(minWidth, iw);
                maxWidth = std::max(maxWidth, iw);
                break;
            case kImageLeft:
                minWidth += iw;
                maxWidth += iw;
                break;
            default: break;
        }
    }
    minWidth += float(m_Padding.GetHorizontal());
    maxWidth += float(m_Padding.GetHorizontal());
}

float GUIStyle::GetLineHeight() const {
    Font* font = GetCurrentFont();
    return font ? font->GetLineSpacing(m_FontSize) : 0.f;
}

Vector2f GUIStyle::GetCursorPixelPosition(GUIState& state, const Rectf& position, const GUIContent& content,
                                          int index) const {
    TextMeshCacheEntry* entry = GetTextMeshForContent(state, position, content, MeasuringColor(state, *this));
    if (!entry) return Vector2f(0.f, 0.f);
    const Vector2f p = entry->GetCursorPosition(m_Padding.Remove(position), index);
    return Vector2f(p.x + m_ContentOffset.x + clipOffset.x, p.y + m_ContentOffset.y + clipOffset.y);
}

// --- The label

void DoLabel(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style) {
    const InputEvent& event = *state.currentEvent;
    if (GetGUIEventType(event) != kGUIRepaint) return;
    style.Draw(state, position, content, false, false, false, false);
    if (!content.tooltip.empty() && Contains(position, event.mousePosition) &&
        Contains(state.clipState.GetVisibleRect(), event.mousePosition))
        state.SetMouseTooltip(content.tooltip);
}
