#pragma once
#include <string>

class Object;
class TypeTree;
struct TextValue;

// The animation members of the builder's sources.
//
// An "AnimationCurve" field (of a float, Vector3f or Quaternionf curve) may
// be given as {"$keys": [[time, value], ...], "tangents": "smooth"}: values
// are numbers, [x, y, z] lists or, for rotations, [x, y, z, w] or
// {"euler": [x, y, z]} in degrees; the slopes are computed from the keys:
// "smooth" (each inner key's slope through its neighbours, flat at both
// ends; the default), "linear" (straight segments) or "step" (each segment
// holds its left key). Rotation keys are made to follow each other's
// hemisphere. Fills `out` with the full form and answers true; false for
// any other node or value.
//
// A clip's fields may hold "$compress": true: the clip is filled from the
// other fields as given, then FinishAnimationSource compresses it.
//
// A clip's "m_Events" must be sorted by time: an unsorted list fails at its
// line. Malformed values throw a BuildError naming the file and line.
bool ExpandAnimationShortForm(const TypeTree& node, const TextValue& value, const std::string& file,
                              TextValue& out);

// After an object's fields are in place and checked: a clip given
// "$compress": true stores its rotations compressed, which must write, read
// and write to the same bytes (else a BuildError at the member's line).
void FinishAnimationSource(Object& object, const TextValue* fields, const std::string& file);

// A rotation given as [x, y, z, w] (normalised) or {"euler": [x, y, z]} in
// degrees, as the [x, y, z, w] list a quaternion field takes.
TextValue RotationValue(const TextValue& value, const std::string& file);
