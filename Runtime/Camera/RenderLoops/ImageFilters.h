#pragma once
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"

class Object;
class RenderTexture;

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

private:
    List m_AfterOpaque;
    List m_Final;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_FinalTarget = nullptr;
};

// The position of the filter's component among its game object's
// components; -1 when it is not a component of one.
int GetImageFilterComponentIndex(const ImageFilter& filter);
