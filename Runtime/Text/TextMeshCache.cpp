#include "Runtime/Text/TextMeshCache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Resources/BuiltinResourceManager.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayout.h"

namespace {

constexpr int kAnyAnchor = 9;
constexpr int kAlignmentFromAnchor = 3;
constexpr int kTextMeshHideFlags = 13;

// Position (12 bytes), colour (4) and first texture coordinate (8).
struct PackedTextVertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(PackedTextVertex) == 24);

// Never destroyed: the engine's exit handler flushes the cache after the
// statics made during the run are gone.
std::vector<std::unique_ptr<TextMeshCacheEntry>>& Entries() {
    static auto* entries = new std::vector<std::unique_ptr<TextMeshCacheEntry>>();
    return *entries;
}

int s_GenerationCount = 0;
int s_BuiltinFontID = 0;

int CurrentFrame() {
    const ITimeManager* time = GetTimeManagerInterface();
    return time ? time->GetFrameCount() : 0;
}

bool Matches(const TextMeshCacheEntry& entry, std::u16string_view text, int fontID, int anchor, int alignment,
             bool richText, bool pixelCorrect, ColorRGBA32 color, int fontSize, float wrapWidth, float tabSize,
             float lineSpacing, int fontStyle) {
    if (entry.fontInstanceID != fontID || entry.wrapWidth != wrapWidth || entry.tabSize != tabSize ||
        entry.lineSpacing != lineSpacing || entry.fontSize != fontSize || entry.fontStyle != fontStyle ||
        entry.richText != richText || entry.pixelCorrect != pixelCorrect || !(entry.color == color))
        return false;
    if (anchor != kAnyAnchor && (entry.anchor != anchor || entry.alignment != alignment)) return false;
    return entry.text.size() == text.size() && std::equal(text.begin(), text.end(), entry.text.begin());
}

}  // namespace

Font* GetBuiltinTextFont() {
    if (Font* font = PPtr<Font>(s_BuiltinFontID).Get()) return font;
    Font* font = dynamic_cast<Font*>(GetBuiltinResourceManager().GetResource(kClassFont, "Arial.ttf"));
    s_BuiltinFontID = font ? font->GetInstanceID() : 0;
    return font;
}

TextMeshCacheEntry::~TextMeshCacheEntry() {
    if (Mesh* mesh = m_Mesh.Get()) DestroySingleObject(mesh);
}

Mesh* TextMeshCacheEntry::GetMesh() const { return m_Mesh.Get(); }

Font* TextMeshCacheEntry::GetFont() const { return PPtr<Font>(fontInstanceID).Get(); }

void TextMeshCacheEntry::Generate() {
    Font* font = GetFont();
    if (!font) return;
    ++s_GenerationCount;

    TextLayoutSettings settings;
    settings.size = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    settings.tabSize = int(tabSize);
    settings.maxWidth = wrapWidth;
    settings.richText = richText;
    settings.pixelCorrect = pixelCorrect;
    settings.fontStyle = unsigned(fontStyle);
    settings.color = color;
    settings.overrun = false;
    TextLayout layout(*font, text, settings);
    std::vector<TextVertex> vertices(size_t(layout.GetVertexSlotCount()));
    layout.Layout(vertices.data());
    textRect = layout.GetTextRect();

    Mesh* mesh = m_Mesh.Get();
    if (mesh) {
        mesh->Clear(false);
    } else {
        mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
        if (mesh) mesh->SetHideFlags(kTextMeshHideFlags);
        m_Mesh = PPtr<Mesh>(mesh);
    }

    const size_t count = vertices.size();
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uvs(count);
    m_VertexBytes.resize(count * sizeof(PackedTextVertex));
    auto* packed = reinterpret_cast<PackedTextVertex*>(m_VertexBytes.data());
    for (size_t i = 0; i < count; ++i) {
        const TextVertex& vertex = vertices[i];
        positions[i] = vertex.position;
        colors[i] = vertex.color;
        uvs[i] = vertex.uv0;
        packed[i] = PackedTextVertex{vertex.position.x, vertex.position.y, vertex.position.z, vertex.color.r,
                                     vertex.color.g,    vertex.color.b,    vertex.color.a,    vertex.uv0.x,
                                     vertex.uv0.y};
    }
    m_AllIndices.clear();
    for (int material = 0; material < layout.GetMaterialCount(); ++material) {
        const std::vector<uint16_t>& indices = layout.GetIndices(material);
        m_AllIndices.insert(m_AllIndices.end(), indices.begin(), indices.end());
    }

    if (mesh) {
        mesh->SetVertices(positions.data(), uint32_t(count));
        mesh->SetColors32(colors.data(), uint32_t(count));
        mesh->SetUv(0, uvs.data(), uint32_t(count));
        mesh->SetSubMeshCount(layout.GetMaterialCount(), false);
        for (int material = 0; material < layout.GetMaterialCount(); ++material) {
            const std::vector<uint16_t>& indices = layout.GetIndices(material);
            if (indices.empty()) continue;
            mesh->SetIndices(indices.data(), uint32_t(indices.size()), material, kPrimitiveTriangles,
                               Mesh::k16BitIndices | Mesh::kDontRecalculateBounds);
        }
        AABB bounds;
        const Vector3f low(textRect.x, textRect.y, 0.f);
        const Vector3f high(textRect.x + textRect.width, textRect.y + textRect.height, 0.f);
        bounds.center = Vector3f((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, 0.f);
        bounds.extent = Vector3f((high.x - low.x) * 0.5f, (high.y - low.y) * 0.5f, 0.f);
        mesh->SetBounds(bounds);
    }
    cursorPositions = layout.GetCursorPositions();
}

Vector2f TextMeshCacheEntry::GetTextOffset(const Rectf& rect) const {
    if (anchor < 0 || anchor >= kAnyAnchor) return Vector2f(0.f, 0.f);
    float x = rect.x, y = rect.y;
    switch (anchor % 3) {
    case 1: x = rect.x + rect.width * 0.5f; break;
    case 2: x = rect.x + rect.width; break;
    default: break;
    }
    switch (anchor / 3) {
    case 1: y = (rect.y + rect.y + rect.height - textRect.height) * 0.5f; break;
    case 2: y = rect.y + rect.height - textRect.height; break;
    default: break;
    }
    if (pixelCorrect) {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    return Vector2f(x, y);
}

Vector2f TextMeshCacheEntry::GetCursorPosition(const Rectf& rect, int index) const {
    if (index < 0) index = 0;
    index = std::min(index, int(text.size()));
    if (4 * index + 4 >= 65536) index = TextLayout::kMaxCharacters;
    if (cursorPositions.empty()) return GetTextOffset(rect);
    index = std::min(index, int(cursorPositions.size()) - 1);
    const Vector2f offset = GetTextOffset(rect);
    const Vector2f& cursor = cursorPositions[size_t(index)];
    return Vector2f(cursor.x + offset.x, cursor.y + offset.y);
}

void TextMeshCacheEntry::Render(const ChannelAssigns& channels) {
    lastUsedFrame = CurrentFrame();
    const uint32_t vertexCount = uint32_t(m_VertexBytes.size() / sizeof(PackedTextVertex));
    const uint32_t indexCount = uint32_t(m_AllIndices.size());
    if (vertexCount == 0 || indexCount == 0) return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t mask = kVertexPositionBit | kVertexColorBit | kVertexUV0Bit;
    if (!vbo.GetChunk(mask, vertexCount, indexCount, kDynamicPrimitiveIndexedTriangles, &vertices, &indices)) return;
    std::memcpy(vertices, m_VertexBytes.data(), m_VertexBytes.size());
    std::memcpy(indices, m_AllIndices.data(), m_AllIndices.size() * sizeof(uint16_t));
    vbo.ReleaseChunk(vertexCount, indexCount);
    vbo.DrawChunk(channels);
}

TextMeshCacheEntry* TextMeshCache::Get(std::u16string_view text, Font* font, int anchor, int alignment, bool richText,
                                       bool pixelCorrect, ColorRGBA32 color, int fontSize, float wrapWidth,
                                       float tabSize, float lineSpacing, int fontStyle) {
    if (!font) font = GetBuiltinTextFont();
    if (!font) return nullptr;
    const bool overrides = fontSize != 0 || fontStyle != 0;
    if (!font->IsDynamic()) fontSize = fontStyle = 0;
    if (alignment == kAlignmentFromAnchor) alignment = anchor >= 0 && anchor < kAnyAnchor ? anchor % 3 : 0;
    const int fontID = font->GetInstanceID();
    const int frame = CurrentFrame();
    for (const std::unique_ptr<TextMeshCacheEntry>& entry : Entries()) {
        if (!Matches(*entry, text, fontID, anchor, alignment, richText, pixelCorrect, color, fontSize, wrapWidth,
                     tabSize, lineSpacing, fontStyle))
            continue;
        entry->lastUsedFrame = frame;
        return entry.get();
    }

    if (overrides && !font->IsDynamic())
        WarningStringObject("Font size and style overrides are only supported for dynamic fonts.",
                            font->GetInstanceID());
    auto entry = std::make_unique<TextMeshCacheEntry>();
    entry->wrapWidth = wrapWidth;
    entry->anchor = anchor == kAnyAnchor ? 0 : anchor;
    entry->alignment = alignment;
    entry->lineSpacing = lineSpacing;
    entry->tabSize = tabSize;
    entry->richText = richText;
    entry->fontInstanceID = fontID;
    entry->fontSize = fontSize;
    entry->fontStyle = fontStyle;
    entry->color = color;
    entry->pixelCorrect = pixelCorrect;
    entry->text.assign(text);
    entry->lastUsedFrame = frame;
    // Laid out before it joins the list: a glyph texture rebuilt on the way
    // flushes the others, not this one.
    entry->Generate();
    Entries().push_back(std::move(entry));
    return Entries().back().get();
}

void TextMeshCache::Collect(int maxUnusedFrames, int frameCounter) {
    std::vector<std::unique_ptr<TextMeshCacheEntry>>& entries = Entries();
    for (size_t i = entries.size(); i-- > 0;)
        if (frameCounter - entries[i]->lastUsedFrame > maxUnusedFrames) entries.erase(entries.begin() + ptrdiff_t(i));
}

void TextMeshCache::Collect() { Collect(kMaxUnusedFrames, CurrentFrame()); }

void TextMeshCache::Flush() {
    std::vector<std::unique_ptr<TextMeshCacheEntry>> doomed;
    doomed.swap(Entries());
}

int TextMeshCache::GetEntryCount() { return int(Entries().size()); }
int TextMeshCache::GetGenerationCount() { return s_GenerationCount; }
