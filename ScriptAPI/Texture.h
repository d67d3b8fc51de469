#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ReflectionMacros.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Object.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// Pixel formats of 2D textures, as the engine numbers them.
enum class TextureFormat : int32_t {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    DXT1 = 10,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    PVRTC_RGB2 = 30,
    PVRTC_RGBA2 = 31,
    PVRTC_RGB4 = 32,
    PVRTC_RGBA4 = 33,
    ETC_RGB4 = 34,
};
SR_ENUM(TextureFormat, "OrvanEngine", "TextureFormat");

// Formats of render textures; Default is the display's.
enum class RenderTextureFormat : int32_t {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Default = 7,
    DefaultHDR = 9,
};
SR_ENUM(RenderTextureFormat, "OrvanEngine", "RenderTextureFormat");

// How a render texture reads and writes colours: as the project's colour
// space says, linear, or sRGB.
enum class RenderTextureReadWrite : int32_t {
    Default = 0,
    Linear = 1,
    sRGB = 2,
};
SR_ENUM(RenderTextureReadWrite, "OrvanEngine", "RenderTextureReadWrite");

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
SR_ENUM(FilterMode, "OrvanEngine", "FilterMode");

enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };
SR_ENUM(TextureWrapMode, "OrvanEngine", "TextureWrapMode");

// The base of textures (engine calls).
class Texture : public Object {
    SR_CLASS_IN("OrvanEngine", Texture, Object);

public:
    static int32_t Internal_GetWidth(const sr::Ref<Texture>& texture);
    static int32_t Internal_GetHeight(const sr::Ref<Texture>& texture);
    virtual int32_t get_width();
    virtual int32_t get_height();
    // A plain texture's size cannot be set: an exception, nothing changes.
    virtual void set_width(int32_t value);
    virtual void set_height(int32_t value);
    void set_filterMode(FilterMode value);
    void set_wrapMode(TextureWrapMode value);
    intptr_t GetNativeTexturePtr();
    int32_t GetNativeTextureID();
};

// A 2D texture whose pixels scripts may read and write while it is readable
// (engine calls; an unreadable texture raises).
class Texture2D final : public Texture {
    SR_CLASS_IN("OrvanEngine", Texture2D, Texture);

public:
    template <class T>
    using ArrayOf = sr::Ref<sr::Array<T>>;

    Texture2D() = default;  // allocation only, as the engine makes it
    // Script code's new Texture2D(...): ARGB32 with mipmaps by default.
    static sr::Ref<Texture2D> Create(int32_t width, int32_t height);
    static sr::Ref<Texture2D> Create(int32_t width, int32_t height, TextureFormat format, bool mipmap);

    static sr::Ref<Texture2D> get_whiteTexture();
    void SetPixel(int32_t x, int32_t y, Color color);
    Color GetPixelBilinear(float u, float v);
    void SetPixels(const ArrayOf<Color>& colors, int32_t miplevel = 0);
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, const ArrayOf<Color>& colors,
                   int32_t miplevel = 0);
    void SetPixels32(const ArrayOf<Color32>& colors, int32_t miplevel = 0);
    // Null (logged) for a level the texture does not have.
    ArrayOf<Color32> GetPixels32(int32_t miplevel = 0);
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    ArrayOf<uint8_t> EncodeToPNG();

    static void Internal_Create(const sr::Ref<Texture2D>& mono, int32_t width, int32_t height, TextureFormat format,
                                bool mipmap, bool linear, intptr_t nativeTex);
};

// A texture the cameras and Graphics draw into (engine calls).
class RenderTexture final : public Texture {
    SR_CLASS_IN("OrvanEngine", RenderTexture, Texture);

public:
    RenderTexture() = default;  // allocation only, as the engine makes it
    // Script code's new RenderTexture(...): the Default format, the colour
    // space read and written as the project's by default.
    static sr::Ref<RenderTexture> Create(int32_t width, int32_t height, int32_t depth);
    static sr::Ref<RenderTexture> Create(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                                         RenderTextureReadWrite readWrite);

    static void Internal_CreateRenderTexture(const sr::Ref<RenderTexture>& rt);
    static int32_t Internal_GetWidth(const sr::Ref<RenderTexture>& mono);
    static void Internal_SetWidth(const sr::Ref<RenderTexture>& mono, int32_t width);
    static int32_t Internal_GetHeight(const sr::Ref<RenderTexture>& mono);
    static void Internal_SetHeight(const sr::Ref<RenderTexture>& mono, int32_t height);
    static void Internal_SetSRGBReadWrite(const sr::Ref<RenderTexture>& mono, bool sRGB);

    int32_t get_width() override;
    void set_width(int32_t value) override;
    int32_t get_height() override;
    void set_height(int32_t value) override;
    void set_depth(int32_t value);
    void set_format(RenderTextureFormat value);
    // Changes nothing: the texture keeps the size it was given.
    void set_isPowerOfTwo(bool value);
    void set_useMipMap(bool value);
    void set_isCubemap(bool value);
    bool Create();
    void Release();

private:
    void Initialize(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                    RenderTextureReadWrite readWrite);
};

// Adds the texture classes, their enumerations and arrays to the image.
void AddTextureClasses(sr::Image& engine);

}  // namespace OrvanEngine
