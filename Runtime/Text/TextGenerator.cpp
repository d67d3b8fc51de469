#include "Runtime/Text/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Text/Font.h"

namespace {

constexpr int kMaxFontSize = 1000;
constexpr float kUnlimited = 1e30f;

int ScaledSize(int size, float scale) {
    const double scaled = std::floor(double(size) * double(scale));
    if (!(scaled < double(kMaxFontSize))) return kMaxFontSize;
    return scaled < -double(kMaxFontSize) ? -kMaxFontSize : int(scaled);
}

}  // namespace

bool TextGenerator::Populate(std::u16string_view text, Font* font, const Settings& settings) {
    m_Populated = false;
    if (!font) return false;

    const float s = settings.scale > 0.f ? settings.scale : 1.f;
    const float limitWidth = s * settings.extentsWidth + 0.0001f;
    const float limitHeight = s * settings.extentsHeight + 0.0001f;
    const float layoutWidth = settings.horizontalOverflow == 1 ? 0.f : limitWidth;
    const float layoutHeight = settings.verticalOverflow == 1 ? kUnlimited : limitHeight;

    const int size = std::min(ScaledSize(settings.fontSize, s), kMaxFontSize);
    const int minimum = std::min(ScaledSize(settings.minSize, s), kMaxFontSize);
    const int maximum = std::min(ScaledSize(std::max(settings.minSize, settings.maxSize), s), kMaxFontSize);
    const int start = settings.bestFit ? std::clamp(size, minimum, std::max(minimum, maximum)) : size;

    const int column = settings.anchor >= 0 && settings.anchor <= 8 ? settings.anchor % 3 : 0;

    TextLayoutSettings layoutSettings;
    layoutSettings.scale = s;
    layoutSettings.lineSpacing = settings.lineSpacing;
    layoutSettings.alignment = column;
    layoutSettings.tabSize = 4;
    layoutSettings.maxWidth = layoutWidth;
    layoutSettings.maxHeight = layoutHeight;
    layoutSettings.richText = settings.richText;
    layoutSettings.pixelCorrect = true;
    layoutSettings.fontStyle = unsigned(settings.fontStyle);
    layoutSettings.color = settings.color;
    layoutSettings.overrun = settings.overrun;

    // One layout at a size, into the vertex list.
    auto layoutAt = [&](int current, TextLayout*& out, std::vector<TextLayout>& keep) {
        if (start > 0) {
            layoutSettings.size = start;
            layoutSettings.sizeScale = float(current) / float(start);
        } else {
            layoutSettings.size = current;
            layoutSettings.sizeScale = 1.f;
        }
        keep.clear();
        keep.emplace_back(*font, text, layoutSettings);
        out = &keep.back();
        m_Vertices.assign(size_t(out->GetVertexSlotCount()), TextVertex());
        const bool setUp = out->Setup();
        return setUp && out->Run(m_Vertices.data());
    };

    std::vector<TextLayout> keep;
    keep.reserve(1);
    TextLayout* layout = nullptr;
    int current = start;
    bool fits = layoutAt(current, layout, keep);
    if (settings.bestFit) {
        // Starting from the minimum, not the start size: when no size fits, the
        // text ends at the smallest one rather than at a size measured not to.
        int low = minimum, high = maximum, lastGood = minimum;
        for (int guard = 0; guard < 64; ++guard) {
            if (fits) {
                lastGood = current;
                low = current;
            } else {
                high = current - 1;
            }
            if (high < low) high = low = minimum;
            if (high == low) {
                current = lastGood;
                fits = layoutAt(current, layout, keep);
                break;
            }
            current = low + (high - low + 1) / 2;
            fits = layoutAt(current, layout, keep);
        }
    }
    m_FontSizeUsedForBestFit = current;

    int anchor = settings.anchor;
    if (layout->GetCurrentLineHeight() > layoutHeight && anchor >= 3 && anchor <= 8) anchor = column;
    const int row = anchor >= 0 && anchor <= 8 ? anchor / 3 : 0;

    const Rectf textRect = layout->GetTextRect();
    m_ExtentsWidth =
        settings.horizontalOverflow == 1 && settings.updateBounds ? textRect.width : limitWidth;
    m_ExtentsHeight =
        settings.verticalOverflow == 1 && settings.updateBounds ? textRect.height : limitHeight;

    float baseX = 0.f;
    if (column == 1) baseX = std::floor(m_ExtentsWidth * 0.5f + 0.5f);
    else if (column == 2) baseX = std::floor(m_ExtentsWidth + 0.5f);
    const float dx = baseX - settings.pivotX * m_ExtentsWidth;
    const float d = m_ExtentsHeight - textRect.height;
    float baseY = 0.f;
    if (row == 1) baseY = std::floor(d * 0.5f + 0.5f);
    else if (row == 2) baseY = std::floor(d + 0.5f);
    const float dy = baseY - (1.f - settings.pivotY) * m_ExtentsHeight;

    for (TextVertex& vertex : m_Vertices) {
        vertex.position.x += dx;
        vertex.position.y = -(vertex.position.y + dy);
    }
    const std::vector<Vector2f>& cursors = layout->GetCursorPositions();
    const std::vector<float>& advances = layout->GetAdvances();
    m_Characters.resize(cursors.size());
    for (size_t i = 0; i < cursors.size(); ++i) {
        m_Characters[i].cursorPos = Vector2f(cursors[i].x + dx, -(cursors[i].y + dy));
        m_Characters[i].charWidth = advances[i];
    }
    const std::vector<int>& starts = layout->GetLineStarts();
    const std::vector<float>& heights = layout->GetLineHeights();
    m_Lines.resize(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) m_Lines[i] = Line{starts[i], int(heights[i])};

    m_VertexCount = std::min(layout->GetVerticesWritten(), int(m_Vertices.size()));
    m_Vertices.resize(size_t(m_VertexCount));
    (void)fits;
    m_Populated = true;
    return m_Populated;
}
