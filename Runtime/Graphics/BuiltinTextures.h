#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class Cubemap;
class Texture2D;
class Texture3D;

// The textures no asset provides, every texel computed here: white, black,
// red (with mip maps), grey and flat-normal 4 x 4 RGBA32 textures, the grey
// ramp (256 x 2), the random rotations (16 x 16), the halo falloff (64 x 64
// Alpha8), the light attenuation lookup (1024 x 1, LuminanceAlpha16 where
// the device takes it, else Alpha8), the neutral default 2D (16 x 16), cube
// (1 x 1) and, on devices with volume textures, volume (1 x 1 x 1) textures,
// and the LOD dither mask (4 x 4 x 16 Alpha8, volume devices only). Made
// once by CreateDefaultTextures (the render settings' post-initialisation),
// hidden (hide flags 13), kept by instance ID for the rest of the run.
void CreateDefaultTextures();
// Binds the built-in texture properties ("white", "bump", "_DitherMaskLOD"
// ...) and their "<name>_TexelSize" vectors on the device.
void BindDefaultTextureProperties();

// Null before CreateDefaultTextures.
Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetLightAttenuationTexture();
Texture2D* GetHaloFalloffTexture();
TextureID GetBlackTextureID();
// The default texture of a texture dimension: 2 and 5 the default 2D, 3 the
// default volume (invalid without volume textures), 4 the default cube;
// invalid for the others.
TextureID GetDefaultTextureID(int dimension);

// Builders of textures made from code; the texel functions get the texel's
// address and coordinates (rows from 0, columns from 0 within a row).
using TexelFunction2D = void (*)(uint8_t* texel, int x, int y, int width, int height);
using TexelFunction2D16 = void (*)(uint16_t* texel, int x, int y, int width, int height);
using TexelFunction3D = void (*)(uint8_t* texel, int x, int y, int z, int width, int height, int depth);
// The cube's function gets the texel's direction.
using TexelFunctionCube = void (*)(uint8_t* texel, float dx, float dy, float dz);
Texture2D* CreateDefaultTexture2D(int width, int height, TextureFormat format, TexelFunction2D texel, bool mipMaps);
Texture2D* CreateDefaultTexture2D16(int width, int height, TextureFormat format, TexelFunction2D16 texel,
                                    bool mipMaps);
Texture3D* CreateDefaultTexture3D(int width, int height, int depth, TextureFormat format, TexelFunction3D texel);
Cubemap* CreateDefaultCubemap(int size, TextureFormat format, TexelFunctionCube texel);

// Byte of a value: 0 below 0, 255 above 1, else v x 255 + 0.5 truncated.
uint8_t TexelByte(float value);
// The direction of texel (x, y) of cube face `face` of side n.
void CubeTexelDirection(int face, int x, int y, int n, float& d0, float& d1, float& d2);
// The fall-off of point lights over the normalised distance s.
float BuiltinLightAttenuation(float s);
