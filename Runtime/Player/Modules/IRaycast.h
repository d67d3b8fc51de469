#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"

// One segment of a batched cast: a word the cast does not read, then the
// start and end points.
struct RaycastSegment {
    int32_t userWord;
    Vector3f start;
    Vector3f end;
};
static_assert(sizeof(RaycastSegment) == 7 * 4);

struct RaycastBox {
    Vector3f min;
    Vector3f max;
};

struct RaycastRay {
    Vector3f origin;
    Vector3f direction;  // unit length
};

// The collider's instance ID, then its attached body's (its own without one).
struct RaycastHit {
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID;
    int bodyInstanceID;
};

struct BatchedRaycastHit {
    uint32_t segmentIndex;
    RaycastHit hit;
};

// Ray casts for code outside the physics module (particle collisions, flare
// occlusion). Installed by the physics manager's class initialisation;
// without it the null object hits nothing.
class IRaycast {
public:
    IRaycast() = default;
    IRaycast(const IRaycast&) = delete;
    IRaycast& operator=(const IRaycast&) = delete;
    virtual ~IRaycast() = default;

    // The number of hits appended.
    virtual int BatchedRaycast(const std::vector<RaycastSegment>& segments, std::vector<BatchedRaycastHit>& hits,
                               uint32_t layerMask, bool staticOnly) = 0;
    // True when something was hit; `hit` then describes it.
    virtual bool Raycast(const RaycastRay& ray, uint32_t layerMask, float maxDistance, RaycastHit& hit) = 0;
};

// The installed object, or the null object.
IRaycast& GetIRaycast();
// Null puts the null object back; answers the previous object (null when the
// null object answered).
IRaycast* SetIRaycast(IRaycast* raycast);
// Whether a module installed its object: particle collisions skip their
// casts without one.
bool HasIRaycast();

// The box around both points of every segment; +infinity minimum and
// -infinity maximum for none.
RaycastBox SegmentListBounds(const RaycastSegment* segments, int count);
// Whether the segment's own box overlaps any of the boxes, tested in order.
bool SegmentBoxTouchesAny(const RaycastSegment& segment, const RaycastBox* boxes, int count);
