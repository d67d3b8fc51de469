#pragma once
#include "Runtime/Core/Math/Rect.h"

class Texture2D;

// One node of the packing tree: a free or occupied rectangle of the atlas,
// split in two when a smaller texture is placed in it.
struct AtlasNode {
    AtlasNode* left = nullptr;  // owned, with right; both null for a leaf
    AtlasNode* right = nullptr;
    bool occupied = false;
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    AtlasNode() = default;
    AtlasNode(float inX, float inY, float inWidth, float inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}
    ~AtlasNode() { FreeChildren(); }
    AtlasNode(const AtlasNode&) = delete;
    AtlasNode& operator=(const AtlasNode&) = delete;

    // The leaf a w x h rectangle (plus padding) was placed in, or null. In
    // block mode splits fall on multiples of 4 and leftovers below a block
    // are not split off.
    AtlasNode* Insert(bool blockMode, int w, int h, int padding);
    // A free leaf covering the rectangle.
    void Reset(float inX, float inY, float inWidth, float inHeight);
    void FreeChildren();
};

// Packs the distinct textures of the list into `atlas` (sizes at most
// maxSize, at least 8) and writes each one's rectangle in atlas
// coordinates 0..1. False when they do not fit after 100 rounds of
// shrinking; the atlas is then left as it was.
bool PackTexturesInternal(Texture2D& atlas, int maxSize, int count, Texture2D* const* textures, Rectf* rects,
                          int padding, int initFlags);
