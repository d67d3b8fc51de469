#pragma once

class Texture2D;

// The textures no asset provides. Only the two the render settings bind so
// far, with their sizes: the light attenuation lookup (1024 x 1) and the
// default halo falloff (64 x 64); their texels and the other built-in
// textures come with the textures themselves. Made once, kept by instance ID
// for the rest of the run.
void CreateDefaultTextures();
// Null before CreateDefaultTextures.
Texture2D* GetLightAttenuationTexture();
Texture2D* GetHaloFalloffTexture();
