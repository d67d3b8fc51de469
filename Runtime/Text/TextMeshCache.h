#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/PPtr.h"

class ChannelAssigns;
class Font;
class Mesh;

// One cached text: the request it answers, its laid-out mesh, its cursor
// positions and text rectangle, and the frame it was last asked for.
class TextMeshCacheEntry {
public:
    // --- The request
    float wrapWidth = 0.f;  // 0 or less: no wrapping
    int anchor = 0;         // 0..8
    int alignment = 0;      // 0 left, 1 centre, 2 right
    float lineSpacing = 1.f;
    float tabSize = 4.f;    // used truncated
    bool richText = true;
    int fontInstanceID = 0;
    int fontSize = 0;       // 0 for fonts that are not dynamic
    int fontStyle = 0;      // 0 for fonts that are not dynamic
    ColorRGBA32 color{255, 255, 255, 255};
    bool pixelCorrect = true;
    std::u16string text;

    // --- The result
    Rectf textRect;  // of the layout: x by the alignment, y 0
    std::vector<Vector2f> cursorPositions;  // characters + 1
    int lastUsedFrame = 0;

    TextMeshCacheEntry() = default;
    TextMeshCacheEntry(const TextMeshCacheEntry&) = delete;
    TextMeshCacheEntry& operator=(const TextMeshCacheEntry&) = delete;
    ~TextMeshCacheEntry();

    float GetTextWidth() const { return textRect.width; }
    float GetTextHeight() const { return textRect.height; }
    // The owned mesh (hidden, not saved); null before the first generation.
    Mesh* GetMesh() const;
    // The font the entry was laid out with (null when it is gone).
    Font* GetFont() const;

    // Where the layout origin goes inside a rectangle (y down), by the
    // anchor; (0, 0) for anchors of 9 or more.
    Vector2f GetTextOffset(const Rectf& rect) const;
    // The cursor position of a character inside a rectangle; a negative
    // index is the first character, one past the end the end.
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    // Draws the mesh through the device's dynamic vertex buffer with the
    // channels given (the caller set up the pass and matrices), and marks
    // the entry used.
    void Render(const ChannelAssigns& channels);

    // Lays the text out again into the mesh.
    void Generate();

private:
    // By instance ID: the engine's shut-down may destroy it first.
    PPtr<Mesh> m_Mesh;
    // What Render copies: position, colour and first texture coordinate per
    // vertex (24 bytes), and the triangle indices of every submesh.
    std::vector<uint8_t> m_VertexBytes;
    std::vector<uint16_t> m_AllIndices;
};

// The process-wide cache of laid-out texts: a text drawn every frame is laid
// out once and found again; an entry unused for more than 5 frames goes.
// Main thread only.
class TextMeshCache {
public:
    static constexpr int kMaxUnusedFrames = 5;

    // The entry for a request, made and laid out when missing. A null font
    // is the built-in "Arial.ttf". Size and style count as 0 for fonts that
    // are not dynamic. Alignment 3 takes the alignment from the anchor's
    // column; anchor 9 matches any anchor and alignment. Null only when no
    // font is available at all.
    static TextMeshCacheEntry* Get(std::u16string_view text, Font* font, int anchor, int alignment, bool richText,
                                   bool pixelCorrect, ColorRGBA32 color, int fontSize, float wrapWidth, float tabSize,
                                   float lineSpacing, int fontStyle);
    // Destroys the entries unused for more than maxUnusedFrames, by the
    // frame counter given; the no-argument form reads the time manager's.
    static void Collect(int maxUnusedFrames, int frameCounter);
    static void Collect();
    // Destroys every entry.
    static void Flush();

    static int GetEntryCount();
    // Layouts run by the cache since start-up (for tests and statistics).
    static int GetGenerationCount();
};

// The built-in "Arial.ttf" font, looked up once and remembered; null when the
// resource is missing.
Font* GetBuiltinTextFont();
