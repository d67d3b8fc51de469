#pragma once
#include "Runtime/Core/Math/Vector2f.h"

class Transform;

// Moves the surplus transform's place in the hierarchy to the kept one: the
// kept one takes the surplus one's parent slot (when it has no parent of its
// own) and its children; with copyLocalValues also its local position,
// rotation and scale (marked as pending changes). The surplus transform is
// left without parent and children.
void MergeTransformInto(Transform& surplus, Transform& kept, bool copyLocalValues);

// True when each component pair satisfies |b - a| < max(1e-6 * max(|a|, |b|), 8e-5).
bool NearlyEqual(const Vector2f& a, const Vector2f& b);

// A rectangle transform's anchored position is the UI module's: it installs
// the setter (which changes nothing for a nearly equal value); until then
// setting it does nothing.
using RectTransformAnchoredPositionSetter = void (*)(Transform& rectTransform, const Vector2f& position);
void SetRectTransformAnchoredPositionSetter(RectTransformAnchoredPositionSetter setter);
void SetRectTransformAnchoredPosition(Transform& rectTransform, const Vector2f& position);
