#pragma once
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Material;
class Object;
class RenderTexture;
class Texture;

// Draws the source texture into the destination (null: the back buffer).
using ImageFilterFunction = void (*)(Object* object, RenderTexture* source, RenderTexture* destination);

// One script component with an image callback.
struct ImageFilter {
    Object* object = nullptr;
    ImageFilterFunction callback = nullptr;
    bool convertsToLDR = false;  // turns HDR input into LDR output
    bool afterOpaque = false;    // runs right after the opaque geometry

    friend bool operator==(const ImageFilter& a, const ImageFilter& b) {
        return a.object == b.object && a.callback == b.callback;
    }
};

// A camera's image filters: those that run after the opaque geometry and
// those that run after the whole camera, each in the order of their
// components on the game object; the temporary textures the camera renders
// into while filters are active, and the target the chain ended in.
class ImageFilters {
public:
    using List = std::vector<ImageFilter, STLAllocator<ImageFilter, kMemRenderer>>;

    // Into its list, right behind the last filter whose component index is
    // not above the new one's (at the front when there is none).
    void AddImageFilter(const ImageFilter& filter);
    // Every record with the same object and callback, from both lists.
    void RemoveImageFilter(const ImageFilter& filter);

    const List& GetAfterOpaqueFilters() const { return m_AfterOpaque; }
    const List& GetFinalFilters() const { return m_Final; }
    bool HasImageFilters() const { return !m_AfterOpaque.empty() || !m_Final.empty(); }

    RenderTexture* GetFirstTarget() const { return m_FirstTexture; }
    RenderTexture* GetFinalTarget() const { return m_FinalTarget; }
    RenderTexture* GetSecondTarget() const { return m_SecondTexture; }

    // At camera set-up: the first (with depth) and second temporary textures
    // the camera and the chain render into, when there are filters or an
    // intermediate target is needed. Without render-texture support the
    // filters cannot run: "can't use image filters (npot-RT are not
    // supported or RT are disabled completely)", logged once per run.
    void Prepare(bool needsIntermediate, bool hdr, int antiAliasing);
    // Where the camera's image stands before the after-opaque filters.
    RenderTexture* GetTargetBeforeOpaqueFilters(bool needsIntermediate, bool grabbing) const;
    // Runs one list: each filter reads the previous one's output and writes
    // a spare temporary, the last the destination (null: the back buffer).
    // The final run gives every temporary back.
    void DoRender(RenderTexture* destination, bool needsIntermediate, bool afterOpaque, bool grabbing, bool hdr);
    // Gives a temporary back and forgets it.
    void ReleaseTemporary(RenderTexture* texture);

    // A temporary of the current camera's pixel size, marked flipped.
    static RenderTexture* GetTemporary(bool withDepth, bool hdr, bool linearColorSpace, int antiAliasing);
    // Draws the source over the whole destination with the material's pass
    // (-1: every pass of its active subshader).
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass, bool setTarget);
    // Blit with "Hidden/BlitCopy"; false when that shader or the device is
    // not there, so nothing was drawn.
    static bool BlitCopy(Texture* source, RenderTexture* destination);
    // The surfaces a destination is drawn with: the chain's final destination
    // inside a callback shares the depth surface the camera rendered with.
    static void GetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);

private:
    List m_AfterOpaque;
    List m_Final;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_SecondTexture = nullptr;
    RenderTexture* m_FinalTarget = nullptr;
};

// The position of the filter's component among its game object's
// components; -1 when it is not a component of one.
int GetImageFilterComponentIndex(const ImageFilter& filter);
