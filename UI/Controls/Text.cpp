#include "UI/Controls/Text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Material.h"
#include "UI/Core/CanvasRebuildRegistry.h"

namespace OrvanEngine::UI {

namespace {

bool Alive(const OrvanEngine::Object* object) { return !OrvanEngine::Object::CompareBaseObjects(object, nullptr); }

// Per font, its tracked texts, in tracking order.
struct Tracked {
    std::vector<std::pair<sr::Ref<Font>, std::vector<sr::Ref<Text>>>> fonts;
    sr::Ref<Font::TextureRebuiltHandler> handler;
    bool subscribed = false;

    std::vector<sr::Ref<Text>>* Find(const Font* font) {
        for (auto& entry : fonts)
            if (entry.first.get() == font) return &entry.second;
        return nullptr;
    }
};

Tracked& TheTracked() {
    static Tracked* tracked = new Tracked();
    return *tracked;
}

sr::Ref<Material>& DefaultTextMaterial() {
    static sr::Ref<Material>* material = new sr::Ref<Material>();
    return *material;
}

}  // namespace

// --- FontSettings

FontSettings FontSettings::get_defaultFontSettings() {
    FontSettings s;
    s.m_FontSize = 14;
    s.m_FontStyle = FontStyle::Normal;
    s.m_BestFit = false;
    s.m_MinSize = 10;
    s.m_MaxSize = 40;
    s.m_Alignment = TextAnchor::UpperLeft;
    s.m_RichText = true;
    s.m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    s.m_VerticalOverflow = VerticalWrapMode::Truncate;
    s.m_LineSpacing = 1.0f;
    return s;
}

void FontSettings::OnAfterDeserialize() {
    m_FontSize = std::clamp(m_FontSize, 0, 300);
    m_MinSize = std::clamp(m_MinSize, 0, 300);
    m_MaxSize = std::clamp(m_MaxSize, 0, 300);
}

// --- FontTextureTracker

void FontTextureTracker::TrackText(const sr::Ref<Text>& text) {
    if (text == nullptr) return;
    const sr::Ref<Font> font = text->get_font();
    if (!Alive(font.get())) return;
    Tracked& tracked = TheTracked();
    std::vector<sr::Ref<Text>>* texts = tracked.Find(font.get());
    if (texts == nullptr) {
        if (tracked.fonts.empty()) {
            if (tracked.handler == nullptr)
                tracked.handler = Font::TextureRebuiltHandler::FromFunction(&FontTextureTracker::RebuildForFont);
            Font::add_textureRebuilt(tracked.handler);
            tracked.subscribed = true;
        }
        tracked.fonts.emplace_back(font, std::vector<sr::Ref<Text>>());
        texts = &tracked.fonts.back().second;
    }
    if (std::find(texts->begin(), texts->end(), text) == texts->end()) texts->push_back(text);
}

void FontTextureTracker::UntrackText(const sr::Ref<Text>& text) {
    if (text == nullptr) return;
    const sr::Ref<Font> font = text->get_font();
    if (!Alive(font.get())) return;
    Tracked& tracked = TheTracked();
    std::vector<sr::Ref<Text>>* texts = tracked.Find(font.get());
    if (texts == nullptr) return;
    texts->erase(std::remove(texts->begin(), texts->end(), text), texts->end());
    if (!texts->empty()) return;
    tracked.fonts.erase(std::find_if(tracked.fonts.begin(), tracked.fonts.end(),
                                     [&](const auto& entry) { return entry.first.get() == font.get(); }));
    if (tracked.fonts.empty()) {
        Font::remove_textureRebuilt(tracked.handler);
        tracked.subscribed = false;
    }
}

void FontTextureTracker::RebuildForFont(sr::Ref<Font> font) {
    // A text may untrack itself (or others) while it is told: the list is
    // looked up and its length read again before each step.
    for (size_t i = 0;; ++i) {
        std::vector<sr::Ref<Text>>* texts = TheTracked().Find(font.get());
        if (texts == nullptr || i >= texts->size()) return;
        const sr::Ref<Text> text = (*texts)[i];
        text->FontTextureChanged();
    }
}

int32_t FontTextureTracker::TrackedFontCount() { return int32_t(TheTracked().fonts.size()); }
bool FontTextureTracker::Subscribed() { return TheTracked().subscribed; }

void FontTextureTracker::Reset() {
    Tracked& tracked = TheTracked();
    if (tracked.subscribed) Font::remove_textureRebuilt(tracked.handler);
    tracked.fonts.clear();
    tracked.subscribed = false;
}

// --- Text

void Text::Construct() {
    m_FontSettings = FontSettings::get_defaultFontSettings();
    m_Text = System::String::Empty();
    MaskableGraphic::Construct();
}

void Text::ResetShared() { DefaultTextMaterial() = nullptr; }

sr::Ref<TextGenerator> Text::get_cachedTextGenerator() {
    if (m_GeneratorCache == nullptr) {
        const int32_t length = m_Text != nullptr ? m_Text->Length() : 0;
        if (length != 0) {
            sr::Ref<TextGenerator> generator(
                static_cast<TextGenerator*>(sr::ObjectNew(TextGenerator::StaticClass())));
            generator->Construct(length);
            m_GeneratorCache = generator;
        } else {
            m_GeneratorCache = sr::New<TextGenerator>();
        }
    }
    return m_GeneratorCache;
}

sr::Ref<TextGenerator> Text::get_cachedTextGeneratorForLayout() {
    if (m_LayoutGeneratorCache == nullptr) m_LayoutGeneratorCache = sr::New<TextGenerator>();
    return m_LayoutGeneratorCache;
}

sr::Ref<Material> Text::get_defaultMaterial() {
    sr::Ref<Material>& material = DefaultTextMaterial();
    if (!Alive(material.get())) material = Canvas::GetDefaultCanvasTextMaterial();
    return material;
}

sr::Ref<Texture> Text::get_mainTexture() {
    const sr::Ref<Font> font = get_font();
    if (Alive(font.get())) {
        const sr::Ref<Material> fontMaterial = font->get_material();
        if (Alive(fontMaterial.get())) {
            const sr::Ref<Texture> texture = fontMaterial->get_mainTexture();
            if (Alive(texture.get())) return texture;
        }
    }
    if (const sr::Ref<Material> own = AssignedMaterial(); Alive(own.get())) return own->get_mainTexture();
    return MaskableGraphic::get_mainTexture();
}

void Text::set_font(const sr::Ref<Font>& value) {
    const sr::Ref<Font> current = get_font();
    if (OrvanEngine::Object::CompareBaseObjects(current.get(), value.get())) return;
    const sr::Ref<Text> self(this);
    FontTextureTracker::UntrackText(self);
    m_FontSettings.set_font(value);
    FontTextureTracker::TrackText(self);
    SetAllDirty();
}

void Text::set_text(const sr::Ref<System::String>& value) {
    if (value == nullptr || value->Length() == 0) {
        if (m_Text == nullptr || m_Text->Length() == 0) return;
        m_Text = System::String::Empty();
        SetVerticesDirty();
        return;
    }
    if (m_Text != nullptr && m_Text->Equals(value.get())) return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

template <class T>
void Text::SetSetting(T (FontSettings::*get)() const, void (FontSettings::*set)(T), T value) {
    if ((m_FontSettings.*get)() == value) return;
    (m_FontSettings.*set)(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::set_supportRichText(bool value) { SetSetting(&FontSettings::get_richText, &FontSettings::set_richText, value); }
void Text::set_resizeTextForBestFit(bool value) {
    SetSetting(&FontSettings::get_bestFit, &FontSettings::set_bestFit, value);
}
void Text::set_resizeTextMinSize(int32_t value) {
    SetSetting(&FontSettings::get_minSize, &FontSettings::set_minSize, value);
}
void Text::set_resizeTextMaxSize(int32_t value) {
    SetSetting(&FontSettings::get_maxSize, &FontSettings::set_maxSize, value);
}
void Text::set_alignment(TextAnchor value) {
    SetSetting(&FontSettings::get_alignment, &FontSettings::set_alignment, value);
}
void Text::set_fontSize(int32_t value) { SetSetting(&FontSettings::get_fontSize, &FontSettings::set_fontSize, value); }
void Text::set_horizontalOverflow(HorizontalWrapMode value) {
    SetSetting(&FontSettings::get_horizontalOverflow, &FontSettings::set_horizontalOverflow, value);
}
void Text::set_verticalOverflow(VerticalWrapMode value) {
    SetSetting(&FontSettings::get_verticalOverflow, &FontSettings::set_verticalOverflow, value);
}
void Text::set_lineSpacing(float value) {
    SetSetting(&FontSettings::get_lineSpacing, &FontSettings::set_lineSpacing, value);
}
void Text::set_fontStyle(FontStyle value) {
    SetSetting(&FontSettings::get_fontStyle, &FontSettings::set_fontStyle, value);
}

float Text::get_pixelsPerUnit() {
    const sr::Ref<Canvas> canvas = get_canvas();
    if (canvas == nullptr) return 1;
    const sr::Ref<Font> font = get_font();
    if (Alive(font.get()) && !font->get_dynamic()) {
        const int32_t size = m_FontSettings.get_fontSize(), fontSize = font->get_fontSize();
        if (size <= 0 || fontSize <= 0) return 1;
        return float(fontSize) / float(size);
    }
    return canvas->get_scaleFactor();
}

TextLayoutSettings Text::GetGenerationSettings(Vector2 extents) {
    TextLayoutSettings s;
    s.extents = extents;
    const sr::Ref<Font> font = get_font();
    if (Alive(font.get()) && font->get_dynamic()) {
        s.fontSize = m_FontSettings.get_fontSize();
        s.firstInteger = m_FontSettings.get_minSize();
        s.secondInteger = m_FontSettings.get_maxSize();
    }
    s.anchor = m_FontSettings.get_alignment();
    s.secondFloat = get_pixelsPerUnit();  // scale factor
    s.color = get_color();
    s.font = font;
    s.pivot = get_rectTransform()->get_pivot();
    s.firstFlag = m_FontSettings.get_richText();
    s.firstFloat = m_FontSettings.get_lineSpacing();
    s.fontStyle = m_FontSettings.get_fontStyle();
    s.bestFit = m_FontSettings.get_bestFit();
    s.secondFlag = false;  // no bounds update
    s.thirdInteger = int32_t(m_FontSettings.get_verticalOverflow());
    s.fourthInteger = int32_t(m_FontSettings.get_horizontalOverflow());
    return s;
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
    const int32_t a = int32_t(anchor);
    if (a < 0 || a > 8) return Vector2(0, 0);
    const float xs[3] = {0, 0.5f, 1}, ys[3] = {1, 0.5f, 0};
    return Vector2(xs[a % 3], ys[a / 3]);
}

void Text::FillVertices(VertexList& vertices) {
    if (!Alive(get_font().get())) return;
    m_SuppressFontCallback = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_SuppressFontCallback};
    const Rect r = get_rectTransform()->get_rect();
    const TextLayoutSettings settings = GetGenerationSettings(Vector2(r.width, r.height));
    const sr::Ref<TextGenerator> generator = get_cachedTextGenerator();
    generator->Populate(m_Text, settings);

    const Vector2 pivot = GetTextAnchorPivot(m_FontSettings.get_alignment());
    const Vector2 reference(pivot.x == 1 ? r.x + r.width : r.x, pivot.y == 0 ? r.y : r.y + r.height);
    const Vector2 offset = PixelAdjustPoint(reference) - reference;
    const float unitsPerPixel = 1 / get_pixelsPerUnit();
    const bool shift = offset != Vector2(0, 0);
    const auto generated = generator->get_verts();
    for (int32_t i = 0; i < generated->Count(); ++i) {
        UIVertex v = (*generated)[i];
        v.position = v.position * unitsPerPixel;
        if (shift) {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
        vertices.Add(v);
    }
}

void Text::UpdateGeometry() {
    if (Alive(get_font().get())) MaskableGraphic::UpdateGeometry();
}

float Text::get_preferredWidth() {
    const TextLayoutSettings settings = GetGenerationSettings(Vector2(0, 0));
    return get_cachedTextGeneratorForLayout()->MeasureWidth(m_Text, settings) / get_pixelsPerUnit();
}

float Text::get_preferredHeight() {
    const TextLayoutSettings settings = GetGenerationSettings(Vector2(get_rectTransform()->get_rect().width, 0));
    return get_cachedTextGeneratorForLayout()->MeasureHeight(m_Text, settings) / get_pixelsPerUnit();
}

void Text::FontTextureChanged() {
    const sr::Ref<Text> self(this);
    if (!Alive(this)) {
        FontTextureTracker::UntrackText(self);
        return;
    }
    if (m_SuppressFontCallback) return;
    get_cachedTextGenerator()->Invalidate();
    if (!IsActive()) return;
    if (CanvasRebuildRegistry::IsRebuildingGraphics() || CanvasRebuildRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    get_cachedTextGenerator()->Invalidate();
    FontTextureTracker::TrackText(sr::Ref<Text>(this));
}

void Text::OnDisable() {
    FontTextureTracker::UntrackText(sr::Ref<Text>(this));
    MaskableGraphic::OnDisable();
}

}  // namespace OrvanEngine::UI
