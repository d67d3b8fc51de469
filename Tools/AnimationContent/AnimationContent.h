#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Kinetra/AvatarConstant.h"
#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/ControllerConstant.h"
#include "Runtime/Animation/Kinetra/Memory.h"

// Compact descriptions of animator content turned into Kinetra constants in
// a chained allocator: controllers (parameters, layers, states, transitions
// and conditions, 1D and 2D blend trees over clips) and muscle clips (dense
// and constant curves with generic bindings by path and attribute). Names
// are hashed with the engine's CRC-32 and collected for the name table.
namespace AnimationContent {

enum class ParameterType : uint32_t { kFloat = 1, kInt = 3, kBool = 4, kTrigger = 9 };

struct Parameter {
    std::string name;
    ParameterType type = ParameterType::kFloat;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

struct Condition {
    uint32_t mode = 1;  // the state machines' condition codes
    std::string parameter;
    float threshold = 0;
    float exitTime = 0;
};

struct Transition {
    std::string destination;  // a state of the same layer
    float duration = 0.25f;
    float offset = 0;
    bool atomic = true;
    bool canTransitionToSelf = false;
    std::vector<Condition> conditions{};
};

// A blend-tree child: a clip with its threshold (1D) or position (2D).
struct BlendChild {
    std::string clip;
    float threshold = 0;
    float x = 0, y = 0;
};

struct BlendTree {
    uint32_t blendType = 0;  // 0 1D, 1 2D simple directional, 2 freeform directional, 3 freeform Cartesian
    std::string parameter;
    std::string parameterY;
    std::vector<BlendChild> children;
};

// The members after the name have defaults, so that a state can be written
// with only its leading fields.
struct State {
    std::string name;
    std::string tag{};
    float speed = 1;
    bool loop = false;
    std::string clip{};  // a single motion; empty with a tree or without motion
    bool hasTree = false;
    BlendTree tree{};
    std::vector<Transition> transitions{};
    // Humanoid feet held by IK on the clip's foot goals; off unless asked,
    // since a clip without goal curves has its feet at the body root.
    bool ikOnFeet = false;
};

struct Layer {
    std::string name;
    float defaultWeight = 1;
    int32_t blendingMode = 0;  // 0 override, 1 additive
    std::string defaultState;  // the first state when empty
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    // (transform path, weight); none lets every value through.
    std::vector<std::pair<std::string, float>> skeletonMask;
    // A synchronized layer plays the state machine of the named earlier
    // layer: its states name that layer's states and give only their motion
    // (a clip or a tree) for this layer; their transitions are not read.
    std::string syncedLayer;
    bool syncedLayerAffectsTiming = false;
};

struct Controller {
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

struct BuiltController {
    kinetra::ControllerConstant* constant = nullptr;
    // The names behind every hash of the constant.
    std::map<uint32_t, std::string> names;
    // The clip names in clip-index order: one entry per leaf, so that the
    // leaves of a state follow each other.
    std::vector<std::string> clips;
    // Bytes the constant takes in a chained allocator block.
    uint32_t blobSize = 0;
};

// Raises std::invalid_argument naming what the description gets wrong
// (an unknown state or parameter, a tree without children).
BuiltController BuildController(const Controller& description, kinetra::memory::ChainedAllocator& allocator);

// A curve's target: transform path below the animated root ("" for the root),
// attribute ("m_LocalPosition", "m_LocalRotation", "m_LocalScale" for
// transforms; a field path otherwise), class and custom binding type.
struct Binding {
    std::string path;
    std::string attribute;
    uint16_t classID = 4;
    uint8_t customType = 0;
};

// Curves of as many components as the binding has (3 position and scale,
// 4 rotation, 1 otherwise): dense ones give one row per frame.
struct DenseCurve {
    Binding binding;
    std::vector<std::vector<float>> frames;
};
struct ConstantCurve {
    Binding binding;
    std::vector<float> value;
};

struct MuscleClip {
    float sampleRate = 30;
    float startTime = 0;
    float stopTime = 1;
    bool loopTime = false;
    std::vector<DenseCurve> dense;
    std::vector<ConstantCurve> constants;
};

struct BuiltMuscleClip {
    kinetra::ClipMuscleConstant* constant = nullptr;
    std::vector<ClipGenericBinding> bindings;  // in curve-channel order
    uint32_t blobSize = 0;
};

BuiltMuscleClip BuildMuscleClip(const MuscleClip& description, kinetra::memory::ChainedAllocator& allocator);

// An avatar from a transform hierarchy: node 0 is the avatar's root (the
// Animator's transform), the listed nodes hang below it by parent name (""
// for the root) with their local transforms, which give both the bind and
// the default pose. Node IDs are the path hashes below the root, node names
// their own hashes. A root-motion bone is named by its node; a human maps
// the body bones (names of the human model) to nodes, with limits of one
// radian, lengths to their first child and the default masses. A bone's
// muscles turn it in a frame along the bone (x, the twist) and across the
// avatar's forward axis; muscles 0 give the bind rotation, and the left
// bones' two bending axes turn the other way, mirroring the right ones.
struct AvatarNode {
    std::string name;
    std::string parent;
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
    float scale[3] = {1, 1, 1};
};
struct AvatarDescription {
    std::vector<AvatarNode> nodes;
    std::string rootMotionBone;
    std::vector<std::pair<std::string, std::string>> human;  // (bone, node)
};
struct BuiltAvatar {
    kinetra::AvatarConstant* constant = nullptr;
    std::map<uint32_t, std::string> names;  // every hash of the skeleton
    // A human's body centre in the rest pose, below the avatar root: a
    // humanoid clip's "RootT" channels at this point keep the body where
    // the hierarchy has it (without them the centre sits on the root).
    float bodyCentre[3] = {0, 0, 0};
    uint32_t blobSize = 0;
};
// Raises std::invalid_argument naming an unknown parent, bone or node, or a
// human without the bones every human has.
BuiltAvatar BuildAvatar(const AvatarDescription& description, kinetra::memory::ChainedAllocator& allocator);

// The generic binding of a description (transform attributes become codes
// 1, 2, 3; a custom binding type's attribute takes the key the registered
// binding makes of it; other attributes and paths are hashed) and its
// component count. Raises std::invalid_argument for a custom type without
// binding or an attribute its binding does not take as a float curve.
ClipGenericBinding MakeGenericBinding(const Binding& binding);
uint32_t ComponentCount(const Binding& binding);

// The bytes a transferable Kinetra constant takes when read into one block:
// it is written (sub-records it lacks are added from owner) and read back
// into an allocator that keeps the running offset.
template <class T>
uint32_t MeasureBlob(T& constant, kinetra::memory::Allocator& owner);

}  // namespace AnimationContent

#include "Tools/AnimationContent/AnimationContentBlob.h"
