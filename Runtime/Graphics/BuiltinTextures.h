#pragma once

class Texture2D;

// The textures no asset provides. So far the plain white one (4 x 4 RGBA32,
// every texel (255, 255, 255, 255), uploaded when first drawn with) and the
// two the render settings bind, with their sizes: the light attenuation
// lookup (1024 x 1) and the default halo falloff (64 x 64); their texels and
// the other built-in textures come with the textures themselves. Made once, kept by instance ID
// for the rest of the run.
void CreateDefaultTextures();
// Null before CreateDefaultTextures.
Texture2D* GetWhiteTexture();
Texture2D* GetLightAttenuationTexture();
Texture2D* GetHaloFalloffTexture();
