#pragma once
#include <cstdint>
#include <vector>

// One rich-text tag of a laid-out text.
struct TextFormatChange {
    enum Flags : int {
        kBold = 1 << 0,
        kItalic = 1 << 1,
        kColor = 1 << 2,
        kSize = 1 << 3,
        kMaterial = 1 << 4,
        kQuad = 1 << 5,
        kClosing = 1 << 15,
    };
    int position = 0;    // character index where the tag starts
    int skipLength = 0;  // characters the tag itself takes
    uint32_t color = 0;
    int size = 0;
    int material = 0;
    int flags = 0;
    // The texture rectangle of an inline quad.
    float quadX = 0.f, quadY = 0.f, quadWidth = 1.f, quadHeight = 1.f;
};

// One entry of the format stack: what the text between tags is drawn with.
struct TextFormatState {
    unsigned style = 0;
    uint32_t color = 0xffffffffu;
    int size = 0;
    int material = 0;
    int extra[2] = {0, 0};
    float scale[2] = {1.f, 1.f};
};

// The nesting of tags: a closing tag pops, any other pushes a copy of the
// top with the tag's changes. The initial entry is never popped.
class TextFormatStack {
public:
    TextFormatStack(unsigned style, uint32_t color, int size) {
        TextFormatState initial;
        initial.style = style;
        initial.color = color;
        initial.size = size;
        m_States.push_back(initial);
    }
    const TextFormatState& Top() const { return m_States.back(); }
    void Apply(const TextFormatChange& change) {
        if (change.flags & TextFormatChange::kClosing) {
            if (m_States.size() > 1) m_States.pop_back();
            return;
        }
        TextFormatState state = m_States.back();
        state.style |= unsigned(change.flags & (TextFormatChange::kBold | TextFormatChange::kItalic));
        if (change.flags & TextFormatChange::kColor) state.color = change.color;
        if (change.flags & TextFormatChange::kSize) state.size = change.size;
        if (change.flags & TextFormatChange::kMaterial) state.material = change.material;
        m_States.push_back(state);
    }

private:
    std::vector<TextFormatState> m_States;
};
