#pragma once
// The names the kit's shaders declare (Data/Shaders/Panelkit-*.shader).
namespace Panelkit::Shaders {

// Texture times vertex colour, alpha blended.
inline constexpr const char* kUnlit = "Panelkit/Unlit Transparent Colored";
// Vertex colour, alpha times the texture's alpha (font glyphs).
inline constexpr const char* kText = "Panelkit/Unlit Text";
// The same, discarding what lies outside "_ClipRect" (xMin, yMin, xMax, yMax
// in the panel's own space).
inline constexpr const char* kUnlitClipped = "Panelkit/Unlit Transparent Colored Clipped";
inline constexpr const char* kTextClipped = "Panelkit/Unlit Text Clipped";
inline constexpr const char* kClipRect = "_ClipRect";

}  // namespace Panelkit::Shaders
