#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

class Collider2D;

// One hit of a 2D query; the script value type has the same fields in the
// same order.
struct RaycastHit2D {
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Collider2D* collider;
};

// Queries of the 2D world, filtered by a layer mask and by the world z of
// each collider's transform (the depth range). Main thread only.
int Physics2DRaycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                     RaycastHit2D* results, int maxResults, float minDepth, float maxDepth);
int Physics2DRaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask,
                        float minDepth, float maxDepth, std::vector<RaycastHit2D>& hits);
int Physics2DGetRayIntersection(const Vector3f& origin, const Vector3f& direction, int layerMask,
                                std::vector<RaycastHit2D>& hits, float distance);
int Physics2DGetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, RaycastHit2D* results,
                                        int length, float distance, int layerMask);
Collider2D* Physics2DOverlapPoint(const Vector2f& point, int layerMask, float minDepth, float maxDepth);
int Physics2DOverlapPointAll(const Vector2f& point, int layerMask, std::vector<Collider2D*>& colliders,
                             float minDepth, float maxDepth);
