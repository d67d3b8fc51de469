// A part of a clip as a clip of its own: every legacy curve cut to a time
// range, re-based to start at 0 and optionally closed with a loop frame.
#include <algorithm>

#include "Runtime/Animation/AnimationClip.h"

namespace {

template <class Record>
void CopyRange(const std::vector<Record>& from, std::vector<Record>& to, bool addLoopFrame, float start, float end,
               float sampleRate) {
    for (const Record& source : from) {
        Record cut = source;  // path, attribute, class and script as they are
        if (!ExtractCurveRange(source.curve, start, end, cut.curve)) continue;
        cut.curve.SetPreInfinityMode(kCurveInfinityClamp);
        cut.curve.SetPostInfinityMode(kCurveInfinityClamp);
        if (addLoopFrame) AddLoopFrame(cut.curve, (end - start) + 1.0f / sampleRate);
        to.push_back(std::move(cut));
    }
}

}  // namespace

void AnimationClip::CopyCurveRange(AnimationClip& source, AnimationClip& destination, bool addLoopFrame, float a,
                                   float b) {
    const float start = std::min(a, b), end = std::max(a, b);
    const float rate = source.m_SampleRate;
    CopyRange(source.m_RotationCurves, destination.m_RotationCurves, addLoopFrame, start, end, rate);
    CopyRange(source.m_PositionCurves, destination.m_PositionCurves, addLoopFrame, start, end, rate);
    CopyRange(source.m_ScaleCurves, destination.m_ScaleCurves, addLoopFrame, start, end, rate);
    CopyRange(source.m_FloatCurves, destination.m_FloatCurves, addLoopFrame, start, end, rate);
    destination.NotifyChanged();
}
