#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationSet.h"
#include "Runtime/Animation/AnimatorEvaluation.h"
#include "Runtime/Core/Misc/AnimationBindingRegistry.h"

class Transform;

// An Animator's links from its controller's values to its own hierarchy:
// transforms found by path hash below the animated root, component
// properties bound through the generic property bindings, and the scene's
// values read once as the evaluation's defaults. Targets destroyed later are
// unlinked by their destroy callbacks before anything writes them.

struct TransformPathEntry {
    uint32_t path = 0;
    Transform* transform = nullptr;
};
// Depth first from the root (path 0), children in order.
void CollectTransformPathEntries(Transform& root, std::vector<TransformPathEntry>& entries);

// A bound transform as the write-back walks it: the target and the index
// of its position, rotation and scale value inside each group, -1 for a
// part it does not take.
struct TransformWrite {
    Transform* target = nullptr;
    int32_t position = -1;
    int32_t rotation = -1;
    int32_t scale = -1;
};

struct AnimatorGenericBindings {
    // Transform values: kind = attribute code (1 position, 2 rotation, 3
    // scale); target the Transform, or null when the path names none.
    uint32_t m_TransformCount = 0;
    BoundValue* m_TransformValues = nullptr;
    // The linked transforms in binding order, one record for the parts of
    // a transform bound one after another (a part bound twice starts a new
    // record), packed for the per-frame write; a destroyed target is
    // cleared here too.
    uint32_t m_TransformWriteCount = 0;
    TransformWrite* m_TransformWrites = nullptr;
    uint32_t m_FloatCount = 0;
    BoundValue* m_FloatValues = nullptr;
    uint32_t m_ReferenceCount = 0;
    BoundValue* m_ReferenceValues = nullptr;
    int32_t m_ChangeMask = 0;
    bool m_HasRectTransform = false;
    bool m_ConstantMatch = false;
    int32_t m_RootPositionIndex = -1;
    int32_t m_RootRotationIndex = -1;
    int32_t m_RootScaleIndex = -1;
    kinetra::EvaluationConstant* m_EvaluationConstant = nullptr;
    kinetra::memory::Allocator* m_Allocator = nullptr;
};

// Null without set bindings. With constantSampling, trailing constant
// transform curves that already match the scene are left out.
AnimatorGenericBindings* CreateAnimatorGenericBindings(const AnimationSetBindings* bindings, Transform& root,
                                                       const kinetra::ControllerConstant& controller,
                                                       bool constantSampling, kinetra::memory::Allocator& allocator);
void DestroyAnimatorGenericBindings(AnimatorGenericBindings* bindings, kinetra::memory::Allocator& allocator);

// Writes the transform values without notification (pending bits only),
// skipping the skipped transform and unbound values. Safe on a job thread
// for transforms no other job writes.
void WriteTransformValues(const AnimatorGenericBindings& bindings, const kinetra::ValueArray& values,
                          const Transform* skip);
bool HasRootTransformBinding(const AnimatorGenericBindings& bindings);
// The root-bound values into the Animator's own transform, then its flush.
void WriteRootTransform(const AnimatorGenericBindings& bindings, const kinetra::ValueArray& values, Transform& own);
// One notification walk for the hierarchy when anything was written.
void FlushAnimatedTransforms(Transform& own, const AnimatorGenericBindings& bindings);
// Main thread: property writes, one after-load call per run of changed
// values with one target.
void WriteFloatValues(const AnimatorGenericBindings& bindings, const kinetra::ValueArray& values);

// A human avatar's skeleton nodes linked to the transforms below the avatar
// root by path hash: the human's nodes and the ancestors of its root node,
// each to the first transform of its path in walk order. Other nodes, and
// every node of an avatar without human, stay unlinked.
struct SkeletonTransformBindings {
    uint32_t m_NodeCount = 0;
    Transform** m_NodeTransforms = nullptr;
    int32_t m_ChangeMask = 0;  // 3 when any node is linked
};
SkeletonTransformBindings* BindSkeletonTransforms(Transform& avatarRoot, const kinetra::AvatarConstant& avatar,
                                                  kinetra::memory::Allocator& allocator);
void DestroySkeletonTransformBindings(SkeletonTransformBindings* bindings, kinetra::memory::Allocator& allocator);
// Every linked node but node 0 takes its local translation and rotation
// from the pose, without notification. Safe on a job thread like
// WriteTransformValues.
void WriteSkeletonPoseToTransforms(const SkeletonTransformBindings& bindings, const kinetra::SkeletonPose& local);
void WritePPtrValues(const AnimatorGenericBindings& bindings, const kinetra::ValueArray& values);
