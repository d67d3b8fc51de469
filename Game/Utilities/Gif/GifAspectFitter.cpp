#include "Game/Utilities/Gif/GifAspectFitter.h"

using namespace OrvanEngine;

namespace Game {

sr::Ref<Transform> GifAspectFitter::CachedTransform() {
    if (cachedTransform == nullptr) cachedTransform = get_transform();
    return cachedTransform;
}

void GifAspectFitter::Update() {
    if (followScale) FitAspect(-1, -1);
}

void GifAspectFitter::FitAspect(int32_t pictureWidth, int32_t pictureHeight) {
    bool fromWidth = true;
    if (pictureWidth >= 1 && pictureHeight >= 1) {
        aspectWidth = pictureWidth;
        aspectHeight = pictureHeight;
    } else {
        if (aspectWidth < 1 || aspectHeight < 1) return;
        Vector3 scale = CachedTransform()->get_localScale();
        if (scale.x == lastScale.x) {
            if (HeightAxis(scale) == HeightAxis(lastScale)) return;
            fromWidth = false;
        }
    }
    newScale = CachedTransform()->get_localScale();
    if (fromWidth) {
        const float ratio = newScale.x / float(aspectWidth);
        HeightAxis(newScale) = ratio * float(aspectHeight);
    } else {
        const float ratio = HeightAxis(newScale) / float(aspectHeight);
        newScale.x = ratio * float(aspectWidth);
    }
    CachedTransform()->set_localScale(newScale);
    lastScale = CachedTransform()->get_localScale();
}

}  // namespace Game
