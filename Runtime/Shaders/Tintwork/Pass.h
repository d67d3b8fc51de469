#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderLightMode.h"
#include "Runtime/Shaders/Tintwork/ShaderState.h"

class RenderTexture;
class Shader;
class ShaderPropertySource;

namespace Tintwork {

// Tag-name ID -> tag-value ID (ShaderTags.h), in name order.
using TagMap = std::map<int, int>;

// "ALWAYS" ... "SHADOWCOLLECTOR".
const char* GetLightModeName(int lightMode);

// One SetTexture of a fixed-function pass.
struct TextureStage {
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    ShaderVectorRef constantColor;
    bool hasConstantColor = false;
};

// A pass of a subshader: a normal pass with its state and programs, a
// use-pass placeholder, or a grab pass that copies the screen into a
// texture. Reference-counted, since fallbacks and UsePass share passes
// between shaders; main thread only.
class Pass {
public:
    enum Kind : int { kNormal = 0, kUsePass = 1, kGrab = 2 };

    // Made under the shader label (ORVAN_NEW); freed by the last Release.
    explicit Pass(int kind = kNormal);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    // The last release frees the pass.
    void Release();
    int GetRefCount() const { return m_RefCount; }

    // Sends the pass to the device for a draw: the channels the draw must
    // feed, or null (a grab pass, a placeholder).
    const ChannelAssigns* ApplyPass(uint32_t hash, const ShaderPropertySource& sheet, Shader* shader);
    // Whether the device can draw the pass (console lines say why not);
    // makes the texture combiners on the way.
    bool IsSupported(const ShaderPropertySource& defaults);
    // 0-9; also stores the light mode word.
    int GetLightMode();
    // The light mode as last worked out (by the subshader's tag info once
    // the pass is converted); worked out now when it never was. The render
    // loops ask for it per object and pass.
    int GetCachedLightMode() { return m_LightMode >= 0 ? m_LightMode : GetLightMode(); }
    uint32_t GetLightModeWord() const { return m_LightModeWord; }
    // 1 when the pass's RequireOptions tag is SoftVegetation (any case),
    // else 0: as last worked out (with the light mode), or now when it never
    // was. The render loops ask for it per object and pass.
    uint32_t GetCachedRequiredOptions() {
        if (m_RequiredOptions < 0) m_RequiredOptions = int(ComputeRequiredOptions());
        return uint32_t(m_RequiredOptions);
    }
    // Fills the channel assignments; the channels the pass reads.
    uint32_t ComputeChannelAssigns(const ShaderPropertySource& defaults);
    // A hash of everything the variants chosen for the keywords would read.
    uint32_t ComputeValuesHash(uint64_t keywords, const ShaderPropertySource& sheet, Shader* shader);
    // Drops the programs and the texture combiners.
    void ReleasePrograms();

    // -1 when the pass has no such tag.
    int GetTag(int tagID) const;

    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    ChannelAssigns& GetChannels() { return m_Channels; }
    int GetKind() const { return m_Kind; }
    TextureCombinersHandle GetCombiners() const { return m_Combiners; }

    // --- Filled by conversion
    uint32_t programChannelMask = 0;
    std::string name;
    std::vector<TextureStage> stages;
    TagMap tags;
    int grabTexture = -1;  // -1: "_GrabTexture"
    PropertyNamesSet usedProperties;

private:
    const ChannelAssigns* ApplyGrabPass();
    uint32_t ComputeRequiredOptions() const;

    ShaderState m_State;
    ChannelAssigns m_Channels;
    int m_Kind;
    TextureCombinersHandle m_Combiners;
    std::vector<TextureCombinerStage> m_CombinerStages;  // what the combiners were made from
    uint64_t m_Serial;  // identifies the pass in value hashes
    int m_RefCount = 1;
    uint32_t m_LightModeWord = 0;
    int m_LightMode = -1;
    int m_RequiredOptions = -1;
};

// Counts the normal passes sent to the device, so a caller that applied one
// can tell whether another has replaced it since.
uint32_t GetAppliedPassSerial();

// --- Grab textures

// What grab passes take of the frame: the current camera and the pool of
// temporary render textures, and the global sheet they publish into. The
// camera module installs its own with the pool; without one nothing is
// grabbed.
class GrabPassServices {
public:
    virtual ~GrabPassServices() = default;
    struct CameraInfo {
        bool hdr = false;
        RectInt renderRect;   // rounded to pixels
        Matrix4x4f projection;
    };
    // False when there is no current camera.
    virtual bool GetCurrentCamera(CameraInfo& out) = 0;
    virtual RenderTexture* GetTemporary(int width, int height, int depth, int format, int flags, int colorSpace,
                                        int antiAliasing) = 0;
    virtual void ReleaseTemporary(RenderTexture* texture) = 0;
    // Copies the rectangle of the current target into the texture.
    virtual void Grab(RenderTexture* texture, const RectInt& rect) = 0;
    // Binds the texture into the global sheet under the ID with the texture
    // matrix and coordinate generation.
    virtual void PublishGlobalTexture(int propertyID, RenderTexture* texture, const Matrix4x4f& matrix,
                                      int texGen) = 0;
};
void SetGrabPassServices(GrabPassServices* services);
GrabPassServices* GetGrabPassServices();

// The texture of grab passes without a name (null when none).
RenderTexture* GetGrabTexture();
// Forgets the grab textures without returning them (graphics start-up).
void ResetGrabTextures();
// Returns every grab texture to the pool (after a camera rendered).
void ReleaseGrabTextures();

// --- Texture combiners

// Splits a combiner word into operation, sources, modifiers and scale.
void DecodeCombinerWord(uint32_t word, int& operation, int sources[3], int modifiers[3], int& scale, bool alpha);

// False only for 3D textures on a device without them.
bool IsTextureDimensionSupported(int textureParameter, int dimension);

}  // namespace Tintwork
