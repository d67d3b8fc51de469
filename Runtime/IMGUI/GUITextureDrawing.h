#pragma once
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Rect.h"

class Material;
class Shader;
class Texture;
class Texture2D;
namespace Tintwork {
class PropertySheet;
}

// Everything the screen-space GUI draws is a textured rectangle or a text
// mesh written straight into the device's dynamic vertex buffer. Clipping is
// done by the clip texture: a 16x16 alpha texture with a transparent
// one-texel ring, sampled by the GUI shaders through "_GUIClipTextureMatrix"
// at the vertex position. Everything here is created lazily, kept for the
// life of the process, and used on the main thread only.

// Creates the clip texture and binds it as the global "_GUIClipTexture" when
// it does not exist yet. Run by the creation of each clipping material.
void InitGUIClipTexture();
// The clip texture, or null before InitGUIClipTexture.
Texture2D* GetGUIClipTexture();

// Stores the clip rectangle (content-space pixels) and writes the matrix
// that maps it onto the clip texture's opaque interior into the device's
// built-in "_GUIClipTextureMatrix". A rectangle of zero or negative width or
// height maps every position onto the transparent texel (0, 0).
void SetGUIClipRect(const Rectf& rect);
// The last rectangle set; (0, 0, 1, 1) at start-up.
const Rectf& GetGUIClipRect();

// The GUI materials, each made once from its built-in shader.
Material* GetGUIBlendMaterial();  // "Internal-GUITextureClip.shader"; ensures the clip texture
Material* GetGUIBlitMaterial();   // "Internal-GUITextureBlit.shader"; ensures the clip texture
Material* GetGUITextMaterial();   // "Internal-GUITextureClipText.shader"; ensures the clip texture
// "Internal-GUITexture.shader" (no clipping); its shader through outShader.
Material* GetGUITextureMaterial(Shader** outShader = nullptr);
// Forgets the GUI texture material and shader, so that they are looked up
// again after a restart of the class system (the GUI texture class's
// clean-up). The material object is left to the object system.
void ForgetGUITextureMaterial();

// Draws the screen rectangle r (pixels, the GUI's own space) with the part s
// of the texture (texture coordinates; s.y lands on r's lower edge, so the
// image stays upright in the GUI's y-down space). Any non-zero border (pixels
// of the texture kept unstretched) draws a nine-slice grid. Edges snap to
// whole pixels by floor(v + 0.5). A null material takes the GUI texture
// material. A null texture logs "DrawGUITexture: texture is null".
void DrawGUITexture(const Rectf& r, Texture* texture, const Rectf& s, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material);
// The style-drawing form: the whole texture, with the blend material.
void DrawGUITexture(const Rectf& r, Texture* texture, int leftBorder, int rightBorder, int topBorder, int bottomBorder,
                    ColorRGBA32 color);

// "_MainTex" = texture on the sheet, with its scale vector from the
// texture's uv scale (reduced to the part holding data when the device pads
// a non-power-of-two texture).
void ApplyGUITextureProperties(Tintwork::PropertySheet& sheet, Texture& texture);
