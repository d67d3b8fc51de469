#pragma once
#include <cstdint>

#include "ScriptAPI/Font.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/TextGenerator.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "UI/Core/MaskableGraphic.h"
#include "UI/Layout/LayoutInterfaces.h"

namespace OrvanEngine::UI {

class Text;

// Everything typographic a text keeps, in one serialized value. The reader
// calls no method on a value stored inside an object: its owner runs the
// value's callbacks from its own.
struct FontSettings {
    SR_STRUCT_IN("OrvanEngine.UI", FontSettings);
    SR_IMPLEMENTS(ISerializationCallbackReceiver);
    SR_SERIALIZABLE();

public:
    static FontSettings get_defaultFontSettings();

    sr::Ref<Font> get_font() const { return m_Font; }
    void set_font(const sr::Ref<Font>& value) { m_Font = value; }
    int32_t get_fontSize() const { return m_FontSize; }
    void set_fontSize(int32_t value) { m_FontSize = value; }
    FontStyle get_fontStyle() const { return m_FontStyle; }
    void set_fontStyle(FontStyle value) { m_FontStyle = value; }
    bool get_bestFit() const { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t get_minSize() const { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t get_maxSize() const { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    TextAnchor get_alignment() const { return m_Alignment; }
    void set_alignment(TextAnchor value) { m_Alignment = value; }
    bool get_richText() const { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    HorizontalWrapMode get_horizontalOverflow() const { return m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value) { m_HorizontalOverflow = value; }
    VerticalWrapMode get_verticalOverflow() const { return m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value) { m_VerticalOverflow = value; }
    float get_lineSpacing() const { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }

    void OnBeforeSerialize() {}
    // Sizes outside 0..300 are brought into it.
    void OnAfterDeserialize();
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);

    SR_SERIALIZE_FIELD(sr::Ref<Font>, m_Font, sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("font")));
    SR_SERIALIZE_FIELD(int32_t, m_FontSize,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("fontSize"))) = 0;
    SR_SERIALIZE_FIELD(FontStyle, m_FontStyle,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("fontStyle"))) =
        FontStyle::Normal;
    SR_SERIALIZE_FIELD(bool, m_BestFit) = false;
    SR_SERIALIZE_FIELD(int32_t, m_MinSize) = 0;
    SR_SERIALIZE_FIELD(int32_t, m_MaxSize) = 0;
    SR_SERIALIZE_FIELD(TextAnchor, m_Alignment,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("alignment"))) =
        TextAnchor::UpperLeft;
    SR_SERIALIZE_FIELD(bool, m_RichText,
                       sr::Attr<Serialization::FormerlySerializedAsAttribute>(sr::Str("richText"))) = false;
    SR_SERIALIZE_FIELD(HorizontalWrapMode, m_HorizontalOverflow) = HorizontalWrapMode::Wrap;
    SR_SERIALIZE_FIELD(VerticalWrapMode, m_VerticalOverflow) = VerticalWrapMode::Truncate;
    SR_SERIALIZE_FIELD(float, m_LineSpacing) = 0.0f;
};

// Which texts use which font, so that a rebuilt font texture reaches every
// text drawing with it. It listens to the font event only while it tracks
// a text.
class FontTextureTracker {
public:
    static void TrackText(const sr::Ref<Text>& text);
    static void UntrackText(const sr::Ref<Text>& text);
    static void RebuildForFont(sr::Ref<Font> font);
    // The fonts with tracked texts, and whether the tracker listens.
    static int32_t TrackedFontCount();
    static bool Subscribed();
    static void Reset();
};

// A graphic drawing a string with the engine's text generator: the
// generator's vertices in generator pixels, scaled to local units and moved
// so that the anchor point lands on a pixel.
class Text : public MaskableGraphic, public ISerializationCallbackReceiver, public ILayoutElement {
    SR_CLASS_IN("OrvanEngine.UI", Text, MaskableGraphic);
    SR_IMPLEMENTS(ISerializationCallbackReceiver);
    SR_IMPLEMENTS(ILayoutElement);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Text"), 11));

public:
    void Construct() override;

    sr::Ref<TextGenerator> get_cachedTextGenerator();
    sr::Ref<TextGenerator> get_cachedTextGeneratorForLayout();
    sr::Ref<Material> get_defaultMaterial() override;
    sr::Ref<Texture> get_mainTexture() override;

    sr::Ref<Font> get_font() const { return m_FontSettings.get_font(); }
    void set_font(const sr::Ref<Font>& value);
    sr::Ref<System::String> get_text() const { return m_Text; }
    // An empty value only marks the vertices dirty.
    void set_text(const sr::Ref<System::String>& value);
    bool get_supportRichText() const { return m_FontSettings.get_richText(); }
    void set_supportRichText(bool value);
    bool get_resizeTextForBestFit() const { return m_FontSettings.get_bestFit(); }
    void set_resizeTextForBestFit(bool value);
    int32_t get_resizeTextMinSize() const { return m_FontSettings.get_minSize(); }
    void set_resizeTextMinSize(int32_t value);
    int32_t get_resizeTextMaxSize() const { return m_FontSettings.get_maxSize(); }
    void set_resizeTextMaxSize(int32_t value);
    TextAnchor get_alignment() const { return m_FontSettings.get_alignment(); }
    void set_alignment(TextAnchor value);
    int32_t get_fontSize() const { return m_FontSettings.get_fontSize(); }
    void set_fontSize(int32_t value);
    HorizontalWrapMode get_horizontalOverflow() const { return m_FontSettings.get_horizontalOverflow(); }
    void set_horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode get_verticalOverflow() const { return m_FontSettings.get_verticalOverflow(); }
    void set_verticalOverflow(VerticalWrapMode value);
    float get_lineSpacing() const { return m_FontSettings.get_lineSpacing(); }
    void set_lineSpacing(float value);
    FontStyle get_fontStyle() const { return m_FontSettings.get_fontStyle(); }
    void set_fontStyle(FontStyle value);

    // Generator pixels per local unit.
    float get_pixelsPerUnit();

    void FontTextureChanged();
    TextLayoutSettings GetGenerationSettings(Vector2 extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    void FillVertices(VertexList& vertices) override;
    // Only with a font; without one the renderer keeps what it had.
    void UpdateGeometry() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float get_minWidth() override { return 0; }
    float get_preferredWidth() override;
    float get_flexibleWidth() override { return -1; }
    float get_minHeight() override { return 0; }
    float get_preferredHeight() override;
    float get_flexibleHeight() override { return -1; }
    int32_t get_layoutPriority() override { return 0; }

    // The font settings' own callbacks.
    void OnBeforeSerialize() override { m_FontSettings.OnBeforeSerialize(); }
    void OnAfterDeserialize() override { m_FontSettings.OnAfterDeserialize(); }
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);

    static void ResetShared();

protected:
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);

private:
    // Stores a changed setting and marks vertices, then layout, dirty.
    template <class T>
    void SetSetting(T (FontSettings::*get)() const, void (FontSettings::*set)(T), T value);

    SR_SERIALIZE_FIELD(FontSettings, m_FontSettings);
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_Text);
    SR_PRIVATE_FIELD(sr::Ref<TextGenerator>, m_GeneratorCache);
    SR_PRIVATE_FIELD(sr::Ref<TextGenerator>, m_LayoutGeneratorCache);
    SR_PRIVATE_FIELD(bool, m_SuppressFontCallback) = false;
};

}  // namespace OrvanEngine::UI
