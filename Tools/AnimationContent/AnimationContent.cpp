#include "Tools/AnimationContent/AnimationContent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Runtime/Animation/Kinetra/ClipMotion.h"
#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Animation/MuscleChannels.h"
#include "Runtime/Core/Misc/AnimationBindingRegistry.h"
#include "Runtime/Core/Misc/CRC32.h"

using namespace kinetra;

namespace AnimationContent {

namespace {

constexpr uint16_t kAnimatorClassID = 95;
constexpr uint8_t kMuscleCustomType = 8;

uint32_t Hash(const std::string& text, std::map<uint32_t, std::string>* names = nullptr) {
    const uint32_t hash = ComputeCRC32(text);
    if (names && hash != 0) (*names)[hash] = text;
    return hash;
}

template <class T>
void SetRecords(memory::Allocator& allocator, RecordArray<T>& array, size_t count) {
    ResizeArray(allocator, array.count, array.elements, uint32_t(count));
    for (uint32_t i = 0; i < array.count; ++i) array.elements.Get()[i].Set(Construct<T>(allocator));
}

template <class T>
T* Fill(memory::Allocator& allocator, uint32_t& count, OffsetPtr<T>& elements, const std::vector<T>& values) {
    ResizeArray(allocator, count, elements, uint32_t(values.size()));
    std::copy(values.begin(), values.begin() + count, elements.Get());
    return elements.Get();
}

struct ControllerBuilder {
    const Controller& description;
    memory::ChainedAllocator& allocator;
    BuiltController built;

    uint32_t ParameterID(const std::string& name) {
        for (const Parameter& p : description.parameters)
            if (p.name == name) return Hash(name, &built.names);
        throw std::invalid_argument("no parameter named \"" + name + "\"");
    }

    uint32_t StateIndex(const Layer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return uint32_t(i);
        throw std::invalid_argument("layer \"" + layer.name + "\" has no state named \"" + name + "\"");
    }

    void BuildTransition(const Layer& layer, const std::string& source, const Transition& in, TransitionConstant& out) {
        out.m_DestinationState = StateIndex(layer, in.destination);
        out.m_ID = Hash(layer.name + "." + source + " -> " + in.destination, &built.names);
        out.m_TransitionDuration = in.duration;
        out.m_TransitionOffset = in.offset;
        out.m_Atomic = in.atomic;
        out.m_CanTransitionToSelf = in.canTransitionToSelf;
        SetRecords(allocator, out.m_ConditionConstantArray, in.conditions.size());
        for (size_t c = 0; c < in.conditions.size(); ++c) {
            ConditionConstant& condition = *out.m_ConditionConstantArray[uint32_t(c)];
            condition.m_ConditionMode = in.conditions[c].mode;
            condition.m_EventID = in.conditions[c].parameter.empty() ? 0 : ParameterID(in.conditions[c].parameter);
            condition.m_EventThreshold = in.conditions[c].threshold;
            condition.m_ExitTime = in.conditions[c].exitTime;
        }
    }

    uint32_t AddClip(const std::string& clip) {
        built.clips.push_back(clip);
        return uint32_t(built.clips.size() - 1);
    }

    // The pair data of a freeform tree, entry i + j * n for child i against
    // child j. Cartesian: the step from i to j and the inverse of its squared
    // length, so that 1 - k (p - P_i) . V falls from 1 at i to 0 at j.
    // Directional: the same step in (angle, magnitude) space, the angle from
    // P_i to P_j and the change of magnitude over the pair's mean magnitude,
    // whose inverse is kept to scale the input's change of magnitude alike.
    static void FreeformPairs(const BlendTree& tree, std::vector<Vector2f>& vectors, std::vector<float>& inverses) {
        const size_t n = tree.children.size();
        vectors.assign(n * n, Vector2f{0, 0});
        inverses.assign(n * n, 0.0f);
        for (size_t j = 0; j < n; ++j)
            for (size_t i = 0; i < n; ++i) {
                if (i == j) continue;
                const BlendChild& a = tree.children[i];
                const BlendChild& b = tree.children[j];
                if (a.x == b.x && a.y == b.y)
                    throw std::invalid_argument("the blend-tree children \"" + a.clip + "\" and \"" + b.clip +
                                                "\" stand at the same position");
                Vector2f& v = vectors[i + j * n];
                float& k = inverses[i + j * n];
                if (tree.blendType == 3) {
                    v = {b.x - a.x, b.y - a.y};
                    k = 1.0f / (v.x * v.x + v.y * v.y);
                    continue;
                }
                const float ma = std::sqrt(a.x * a.x + a.y * a.y), mb = std::sqrt(b.x * b.x + b.y * b.y);
                float angle = 0;
                if (ma > 0 && mb > 0) {
                    angle = std::acos(std::clamp((a.x * b.x + a.y * b.y) / (ma * mb), -1.0f, 1.0f));
                    if (a.x * b.y - a.y * b.x < 0) angle = -angle;
                }
                k = 2.0f / (ma + mb);
                v = {angle, (mb - ma) * k};
            }
    }

    void BuildTree(const BlendTree& tree, BlendTreeConstant& out, LeafInfoConstant& leaves) {
        if (tree.children.empty()) throw std::invalid_argument("a blend tree needs children");
        const uint32_t n = uint32_t(tree.children.size());
        SetRecords(allocator, out.m_NodeArray, n + 1);
        BlendTreeNodeConstant& root = *out.m_NodeArray[0];
        root.m_BlendType = tree.blendType;
        root.m_BlendEventID = ParameterID(tree.parameter);
        if (tree.blendType != 0) root.m_BlendEventYID = ParameterID(tree.parameterY);
        ResizeArray(allocator, root.m_ChildCount, root.m_ChildIndices, n);
        ResizeArray(allocator, leaves.m_Count, leaves.m_IDArray, n);
        leaves.m_IndexOffset = uint32_t(built.clips.size());
        root.m_Blend1dData.Set(Construct<Blend1dDataConstant>(allocator));
        root.m_Blend2dData.Set(Construct<Blend2dDataConstant>(allocator));
        std::vector<float> thresholds, magnitudes;
        std::vector<Vector2f> positions;
        for (uint32_t i = 0; i < n; ++i) {
            const BlendChild& child = tree.children[i];
            root.m_ChildIndices.Get()[i] = i + 1;
            BlendTreeNodeConstant& leaf = *out.m_NodeArray[i + 1];
            leaf.m_ClipID = Hash(child.clip, &built.names);
            leaf.m_ClipIndex = AddClip(child.clip);
            leaf.m_Duration = 1;
            leaves.m_IDArray.Get()[i] = leaf.m_ClipID;
            thresholds.push_back(child.threshold);
            positions.push_back({child.x, child.y});
            magnitudes.push_back(std::sqrt(child.x * child.x + child.y * child.y));
        }
        if (tree.blendType == 0) {
            Fill(allocator, root.m_Blend1dData->m_ChildCount, root.m_Blend1dData->m_ChildThresholdArray, thresholds);
        } else {
            Blend2dDataConstant& data = *root.m_Blend2dData;
            Fill(allocator, data.m_ChildPositionCount, data.m_ChildPositionArray, positions);
            Fill(allocator, data.m_ChildMagnitudeCount, data.m_ChildMagnitudeArray, magnitudes);
            if (tree.blendType == 2 || tree.blendType == 3) {
                std::vector<Vector2f> vectors;
                std::vector<float> inverses;
                FreeformPairs(tree, vectors, inverses);
                Fill(allocator, data.m_ChildPairVectorCount, data.m_ChildPairVectorArray, vectors);
                Fill(allocator, data.m_ChildPairAvgMagInvCount, data.m_ChildPairAvgMagInvArray, inverses);
            }
            // Every child is tested against every other one.
            ResizeArray(allocator, data.m_ChildNeighborListCount, data.m_ChildNeighborListArray, n);
            for (uint32_t i = 0; i < n; ++i) {
                std::vector<uint32_t> others;
                for (uint32_t j = 0; j < n; ++j)
                    if (j != i) others.push_back(j);
                MotionNeighborList& list = data.m_ChildNeighborListArray.Get()[i];
                Fill(allocator, list.m_Count, list.m_NeighborArray, others);
            }
        }
    }

    // One tree (or single clip) for one motion set of a state.
    void BuildMotion(const State& in, StateConstant& out, uint32_t motionSet, uint32_t& treeIndex) {
        LeafInfoConstant& leaves = out.m_LeafInfoArray.Get()[motionSet];
        out.m_BlendTreeConstantIndexArray.Get()[motionSet] = -1;
        if (in.hasTree) {
            BuildTree(in.tree, *out.m_BlendTreeConstantArray[treeIndex], leaves);
        } else if (!in.clip.empty()) {
            // A single motion is a tree of one leaf.
            BlendTreeConstant& tree = *out.m_BlendTreeConstantArray[treeIndex];
            SetRecords(allocator, tree.m_NodeArray, 1);
            BlendTreeNodeConstant& leaf = *tree.m_NodeArray[0];
            leaf.m_ClipID = Hash(in.clip, &built.names);
            leaves.m_IndexOffset = uint32_t(built.clips.size());
            leaf.m_ClipIndex = AddClip(in.clip);
            leaf.m_Duration = 1;
            ResizeArray(allocator, leaves.m_Count, leaves.m_IDArray, 1);
            leaves.m_IDArray.Get()[0] = leaf.m_ClipID;
        } else {
            return;
        }
        out.m_BlendTreeConstantIndexArray.Get()[motionSet] = int32_t(treeIndex++);
    }

    static bool HasMotion(const State* state) { return state && (state->hasTree || !state->clip.empty()); }

    // Motion set 0 from the state itself, motion set k from the state of the
    // same name in the k-th layer synchronized to this one (none: no motion).
    void BuildState(const Layer& layer, const State& in, const std::vector<const State*>& synced, StateConstant& out) {
        out.m_NameID = Hash(in.name, &built.names);
        out.m_PathID = Hash(layer.name + "." + in.name, &built.names);
        out.m_TagID = in.tag.empty() ? 0 : Hash(in.tag, &built.names);
        out.m_Speed = in.speed;
        out.m_Loop = in.loop;
        out.m_IKOnFeet = in.ikOnFeet;
        SetRecords(allocator, out.m_TransitionConstantArray, in.transitions.size());
        for (size_t t = 0; t < in.transitions.size(); ++t)
            BuildTransition(layer, in.name, in.transitions[t], *out.m_TransitionConstantArray[uint32_t(t)]);
        const uint32_t motionSets = uint32_t(1 + synced.size());
        out.m_MotionSetCount = motionSets;
        uint32_t count = motionSets;
        ResizeArray(allocator, out.m_MotionSetCount, out.m_BlendTreeConstantIndexArray, motionSets);
        ResizeArray(allocator, count, out.m_LeafInfoArray, motionSets);
        size_t trees = HasMotion(&in) ? 1 : 0;
        for (const State* state : synced) trees += HasMotion(state) ? 1 : 0;
        SetRecords(allocator, out.m_BlendTreeConstantArray, trees);
        uint32_t treeIndex = 0;
        BuildMotion(in, out, 0, treeIndex);
        for (uint32_t k = 0; k < synced.size(); ++k) {
            out.m_BlendTreeConstantIndexArray.Get()[k + 1] = -1;
            if (synced[k]) BuildMotion(*synced[k], out, k + 1, treeIndex);
        }
    }

    uint32_t LayerIndex(const std::string& name) {
        for (size_t i = 0; i < description.layers.size(); ++i)
            if (description.layers[i].name == name) return uint32_t(i);
        throw std::invalid_argument("no layer named \"" + name + "\"");
    }

    void Build() {
        ControllerConstant* constant = CreateControllerConstant(allocator);
        built.constant = constant;
        // Parameters and their defaults.
        const uint32_t count = uint32_t(description.parameters.size());
        ValueArrayConstant* values = CreateValueArrayConstant(kFloatType, count, allocator);
        uint32_t next[kGroupCount] = {};
        for (uint32_t i = 0; i < count; ++i) {
            const Parameter& p = description.parameters[i];
            ValueConstant& entry = values->m_ValueArray.Get()[i];
            entry.m_ID = Hash(p.name, &built.names);
            entry.m_Type = uint32_t(p.type);
            entry.m_Index = next[GetValueGroup(entry.m_Type)]++;
        }
        constant->m_Values.Set(values);
        ValueArray* defaults = CreateValueArray(values, allocator);
        for (uint32_t i = 0; i < count; ++i) {
            const Parameter& p = description.parameters[i];
            const ValueConstant& entry = values->m_ValueArray.Get()[i];
            switch (GetValueGroup(entry.m_Type)) {
                case kFloatGroup: defaults->m_FloatValues.Get()[entry.m_Index] = p.defaultFloat; break;
                case kIntGroup: defaults->m_IntValues.Get()[entry.m_Index] = p.defaultInt; break;
                case kBoolGroup: defaults->m_BoolValues.Get()[entry.m_Index] = p.defaultBool; break;
                default: break;
            }
        }
        constant->m_DefaultValues.Set(defaults);

        // One state machine per layer that is not synchronized to another;
        // a synchronized layer adds a motion set to its source's machine.
        const size_t layers = description.layers.size();
        std::vector<uint32_t> machineOf(layers), motionSetOf(layers, 0);
        std::vector<std::vector<uint32_t>> syncedTo(layers);
        uint32_t machines = 0;
        for (uint32_t l = 0; l < layers; ++l) {
            const Layer& in = description.layers[l];
            if (in.syncedLayer.empty()) {
                machineOf[l] = machines++;
                continue;
            }
            const uint32_t source = LayerIndex(in.syncedLayer);
            if (source >= l || !description.layers[source].syncedLayer.empty())
                throw std::invalid_argument("layer \"" + in.name + "\" must follow an earlier unsynchronized layer");
            machineOf[l] = machineOf[source];
            syncedTo[source].push_back(l);
            motionSetOf[l] = uint32_t(syncedTo[source].size());
        }
        SetRecords(allocator, constant->m_LayerArray, layers);
        SetRecords(allocator, constant->m_StateMachineArray, machines);
        for (uint32_t l = 0; l < layers; ++l) {
            const Layer& in = description.layers[l];
            LayerConstant& layer = *constant->m_LayerArray[l];
            layer.m_StateMachineIndex = machineOf[l];
            layer.m_StateMachineMotionSetIndex = motionSetOf[l];
            layer.m_SyncedLayerAffectsTiming = in.syncedLayerAffectsTiming;
            layer.m_Binding = Hash(in.name, &built.names);
            layer.m_LayerBlendingMode = in.blendingMode;
            layer.m_DefaultWeight = in.defaultWeight;
            // No avatar mask: a humanoid layer poses the whole body.
            layer.m_BodyMask = HumanPoseMask::Full();
            if (!in.skeletonMask.empty()) {
                SkeletonMask* mask = Construct<SkeletonMask>(allocator);
                ResizeArray(allocator, mask->m_Count, mask->m_Data, uint32_t(in.skeletonMask.size()));
                for (uint32_t e = 0; e < mask->m_Count; ++e)
                    mask->m_Data.Get()[e] = {ComputeCRC32(in.skeletonMask[e].first), in.skeletonMask[e].second};
                layer.m_SkeletonMask.Set(mask);
            }
            if (!in.syncedLayer.empty()) {
                for (const State& state : in.states) StateIndex(description.layers[LayerIndex(in.syncedLayer)], state.name);
                continue;
            }
            StateMachineConstant& machine = *constant->m_StateMachineArray[machineOf[l]];
            machine.m_MotionSetCount = uint32_t(1 + syncedTo[l].size());
            machine.m_DefaultState = in.defaultState.empty() || in.states.empty() ? 0 : StateIndex(in, in.defaultState);
            SetRecords(allocator, machine.m_StateConstantArray, in.states.size());
            for (uint32_t s = 0; s < in.states.size(); ++s) {
                std::vector<const State*> synced;
                for (uint32_t other : syncedTo[l]) {
                    const State* match = nullptr;
                    for (const State& state : description.layers[other].states)
                        if (state.name == in.states[s].name) match = &state;
                    synced.push_back(match);
                }
                BuildState(in, in.states[s], synced, *machine.m_StateConstantArray[s]);
            }
            SetRecords(allocator, machine.m_AnyStateTransitionConstantArray, in.anyStateTransitions.size());
            for (uint32_t t = 0; t < in.anyStateTransitions.size(); ++t)
                BuildTransition(in, "Any State", in.anyStateTransitions[t], *machine.m_AnyStateTransitionConstantArray[t]);
        }
        built.blobSize = MeasureBlob(*constant, allocator);
    }
};

}  // namespace

uint32_t ComponentCount(const Binding& binding) {
    if (binding.classID != 4 || binding.customType != 0) return 1;
    if (binding.attribute == "m_LocalRotation") return 4;
    return binding.attribute == "m_LocalPosition" || binding.attribute == "m_LocalScale" ? 3 : 1;
}

ClipGenericBinding MakeGenericBinding(const Binding& binding) {
    ClipGenericBinding out;
    out.path = ComputeCRC32(binding.path);
    out.classID = binding.classID;
    out.customType = binding.customType;
    if (binding.classID == 4 && binding.customType == 0) {
        if (binding.attribute == "m_LocalPosition") out.attribute = 1;
        else if (binding.attribute == "m_LocalRotation") out.attribute = 2;
        else if (binding.attribute == "m_LocalScale") out.attribute = 3;
        else throw std::invalid_argument("a transform curve animates m_LocalPosition, m_LocalRotation or m_LocalScale");
    } else if (binding.customType != 0 && !(binding.classID == kAnimatorClassID && binding.customType == kMuscleCustomType)) {
        // A custom binding (material properties, blend shapes, ...) looks its
        // curves up by the key it makes of the attribute itself.
        const IAnimationBinding* custom = GetAnimationBindingRegistry().GetBinding(binding.customType);
        if (!custom)
            throw std::invalid_argument("no custom binding of type " + std::to_string(binding.customType) +
                                        " takes the curve " + binding.path + "." + binding.attribute);
        GenericBinding generated;
        if (!custom->GenerateBinding(binding.attribute, false, generated))
            throw std::invalid_argument("the custom binding of type " + std::to_string(binding.customType) +
                                        " does not animate " + binding.attribute + " with a float curve");
        out.attribute = generated.attribute;
    } else {
        out.attribute = ComputeCRC32(binding.attribute);
    }
    return out;
}

BuiltController BuildController(const Controller& description, memory::ChainedAllocator& allocator) {
    ControllerBuilder builder{description, allocator, {}};
    builder.Build();
    return std::move(builder.built);
}

BuiltMuscleClip BuildMuscleClip(const MuscleClip& description, memory::ChainedAllocator& allocator) {
    BuiltMuscleClip built;
    ClipMuscleConstant* constant = CreateClipMuscleConstant(allocator);
    Clip* clip = Construct<Clip>(allocator);
    constant->m_Clip.Set(clip);
    constant->m_StartTime = description.startTime;
    constant->m_StopTime = description.stopTime;
    constant->m_LoopTime = description.loopTime;

    // Dense curves frame-major, then the constants.
    uint32_t width = 0;
    size_t frames = 0;
    for (const DenseCurve& curve : description.dense) {
        width += ComponentCount(curve.binding);
        frames = std::max(frames, curve.frames.size());
        built.bindings.push_back(MakeGenericBinding(curve.binding));
    }
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = width;
    dense.m_SampleRate = description.sampleRate;
    ResizeArray(allocator, dense.m_SampleArraySize, dense.m_SampleArray, uint32_t(frames * width));
    float* samples = dense.m_SampleArray.Get();
    for (size_t f = 0; f < frames; ++f) {
        uint32_t column = 0;
        for (const DenseCurve& curve : description.dense) {
            const uint32_t components = ComponentCount(curve.binding);
            // A curve with fewer frames holds its last one.
            const std::vector<float>* row = curve.frames.empty() ? nullptr : &curve.frames[std::min(f, curve.frames.size() - 1)];
            if (row && row->size() != components)
                throw std::invalid_argument("a frame of " + curve.binding.path + "." + curve.binding.attribute +
                                            " needs " + std::to_string(components) + " values");
            for (uint32_t k = 0; k < components; ++k) samples[f * width + column + k] = row ? (*row)[k] : 0.0f;
            column += components;
        }
    }
    std::vector<float> constants;
    for (const ConstantCurve& curve : description.constants) {
        if (curve.value.size() != ComponentCount(curve.binding))
            throw std::invalid_argument("the constant " + curve.binding.path + "." + curve.binding.attribute +
                                        " needs " + std::to_string(ComponentCount(curve.binding)) + " values");
        constants.insert(constants.end(), curve.value.begin(), curve.value.end());
        built.bindings.push_back(MakeGenericBinding(curve.binding));
    }
    Fill(allocator, clip->m_ConstantClip.curveCount, clip->m_ConstantClip.data, constants);

    // Muscle-channel curves (the Animator's class, custom type 8) name their
    // channel; their curve index goes into the channel table.
    uint32_t curve = 0;
    auto mapChannel = [&](const Binding& binding) {
        if (binding.classID == kAnimatorClassID && binding.customType == kMuscleCustomType) {
            static const bool s_Names = (InitializeMuscleChannelNames(), true);
            (void)s_Names;
            const int32_t channel = FindMuscleChannelByHash(ComputeCRC32(binding.attribute));
            if (channel < 0) throw std::invalid_argument("no muscle channel is named " + binding.attribute);
            constant->m_IndexArray[channel] = int32_t(curve);
        }
        curve += ComponentCount(binding);
    };
    for (const DenseCurve& c : description.dense) mapChannel(c.binding);
    for (const ConstantCurve& c : description.constants) mapChannel(c.binding);
    // The motion at the clip's first and last frame.
    if (frames > 0) {
        memory::ChainedAllocator scratch;
        ClipMemory* memory = CreateClipMemory(*clip, curve, scratch);
        if (memory) {
            constant->m_MotionStartX = GetMotionX(*constant, *memory, description.startTime);
            constant->m_MotionStopX = GetMotionX(*constant, *memory, description.stopTime);
            // The body root and feet at the first frame, which the humanoid
            // root motion measures from.
            constant->m_StartX = GetRootX(*constant, *memory, description.startTime);
            constant->m_LeftFootStartX = GetGoalX(*constant, *memory, 0, description.startTime);
            constant->m_RightFootStartX = GetGoalX(*constant, *memory, 1, description.startTime);
            // Every curve's value at the first and the last frame: additive
            // layers and loop blending measure from them.
            std::vector<float> first(curve), last(curve);
            SampleClip(*clip, description.startTime, *memory, first.data());
            SampleClip(*clip, description.stopTime, *memory, last.data());
            ResizeArray(allocator, constant->m_ValueArrayDeltaCount, constant->m_ValueArrayDelta, curve);
            for (uint32_t k = 0; k < constant->m_ValueArrayDeltaCount; ++k)
                constant->m_ValueArrayDelta.Get()[k] = {first[k], last[k]};
            // The humanoid pose at the first frame relative to the last: the
            // stop root is the start root less its root part.
            HumanPose startPose, stopPose;
            HumanPoseFromClipValues(*constant, first.data(), startPose);
            HumanPoseFromClipValues(*constant, last.data(), stopPose);
            HumanPoseSub(constant->m_DeltaPose, startPose, stopPose);
        }
    }
    built.constant = constant;
    built.blobSize = MeasureBlob(*constant, allocator);
    return built;
}

namespace {

// A human bone's muscle frame, in the avatar's space: x along the bone (to
// its first child, else on from its parent), y across it and the avatar's
// forward z axis (across up for a bone along z), z the third axis. Muscles
// 0 give the bind rotation: m_PreQ places the frame in the parent's space,
// m_PostQ in the bone's own.
void SetBoneAxes(Axes& axes, int32_t node, const std::vector<int32_t>& parents, const SkeletonPose& global) {
    const xform* x = global.m_X.Get();
    const int32_t parent = parents[size_t(node)];
    float4 along{0, 0, 0, 0};
    for (size_t c = size_t(node) + 1; c < parents.size(); ++c)
        if (parents[c] == node) {
            along = x[c].t - x[node].t;
            break;
        }
    if (Length3(along) < 1e-6f && parent >= 0) along = x[node].t - x[parent].t;
    if (Length3(along) < 1e-6f) along = {1, 0, 0, 0};
    const float4 axisX = Normalize3(along);
    float4 across = Cross3(float4{0, 0, 1, 0}, axisX);
    if (Length3(across) < 1e-3f) across = Cross3(float4{0, 1, 0, 0}, axisX);
    const float4 axisY = Normalize3(across);
    const float4 frame = QuaternionFromAxes(axisX, axisY, Cross3(axisX, axisY));
    const float4 parentQ = parent >= 0 ? x[parent].q : float4{0, 0, 0, 1};
    axes.m_PreQ = QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(parentQ), frame));
    axes.m_PostQ = QuaternionNormalize(QuaternionMultiply(QuaternionConjugate(x[node].q), frame));
}

}  // namespace

BuiltAvatar BuildAvatar(const AvatarDescription& description, memory::ChainedAllocator& allocator) {
    BuiltAvatar built;
    const uint32_t count = uint32_t(description.nodes.size() + 1);
    std::vector<std::string> paths(count), names(count);
    std::vector<int32_t> parents(count, -1);
    auto find = [&](const std::string& name) -> int32_t {
        if (name.empty()) return 0;
        for (uint32_t i = 1; i < count; ++i)
            if (names[i] == name) return int32_t(i);
        return -1;
    };
    for (uint32_t i = 1; i < count; ++i) {
        const AvatarNode& node = description.nodes[i - 1];
        const int32_t parent = find(node.parent);
        if (parent < 0) throw std::invalid_argument("the parent " + node.parent + " of " + node.name + " comes later or not at all");
        if (find(node.name) >= 0) throw std::invalid_argument("two nodes are named " + node.name);
        names[i] = node.name;
        parents[i] = parent;
        paths[i] = paths[parent].empty() ? node.name : paths[parent] + "/" + node.name;
    }

    AvatarConstant* constant = CreateAvatarConstant(allocator);
    Skeleton* skeleton = CreateSkeleton(count, 0, allocator);
    SkeletonPose* bind = CreateSkeletonPose(*skeleton, allocator);
    SkeletonPose* defaults = CreateSkeletonPose(*skeleton, allocator);
    ResizeArray(allocator, constant->m_SkeletonNameIDCount, constant->m_SkeletonNameIDArray, count, 4);
    for (uint32_t i = 0; i < count; ++i) {
        skeleton->m_Node.Get()[i].m_ParentId = parents[i];
        skeleton->m_ID.Get()[i] = ComputeCRC32(paths[i]);
        constant->m_SkeletonNameIDArray.Get()[i] = ComputeCRC32(names[i]);
        if (i == 0) continue;
        const AvatarNode& node = description.nodes[i - 1];
        xform x;
        x.t = {node.position[0], node.position[1], node.position[2], 0};
        x.q = QuaternionNormalize({node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]});
        x.s = {node.scale[0], node.scale[1], node.scale[2], 1};
        bind->m_X.Get()[i] = x;
        defaults->m_X.Get()[i] = x;
        built.names[ComputeCRC32(paths[i])] = paths[i];
        built.names[ComputeCRC32(names[i])] = names[i];
    }
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(bind);
    constant->m_DefaultPose.Set(defaults);

    if (!description.rootMotionBone.empty()) {
        const int32_t bone = find(description.rootMotionBone);
        if (bone < 0) throw std::invalid_argument("no node is named " + description.rootMotionBone);
        // The chain from the root down to the bone.
        std::vector<int32_t> chain;
        for (int32_t n = bone; n >= 0; n = parents[size_t(n)]) chain.insert(chain.begin(), n);
        Skeleton* motion = CreateSkeleton(uint32_t(chain.size()), 0, allocator);
        SkeletonPose* motionPose = CreateSkeletonPose(*motion, allocator);
        ResizeArray(allocator, constant->m_RootMotionSkeletonIndexCount, constant->m_RootMotionSkeletonIndexArray,
                    uint32_t(chain.size()), 4);
        for (size_t k = 0; k < chain.size(); ++k) {
            motion->m_Node.Get()[k].m_ParentId = int32_t(k) - 1;
            motion->m_ID.Get()[k] = skeleton->m_ID.Get()[chain[k]];
            motionPose->m_X.Get()[k] = bind->m_X.Get()[chain[k]];
            constant->m_RootMotionSkeletonIndexArray.Get()[k] = chain[k];
        }
        constant->m_RootMotionBoneIndex = bone;
        constant->m_RootMotionBoneX = bind->m_X.Get()[bone];
        constant->m_RootMotionSkeleton.Set(motion);
        constant->m_RootMotionSkeletonPose.Set(motionPose);
    }

    if (!description.human.empty()) {
        Human* human = Construct<Human>(allocator, 16);
        Skeleton* humanSkeleton = CreateSkeleton(count, count, allocator);
        SkeletonPose* humanPose = CreateSkeletonPose(*humanSkeleton, allocator);
        SkeletonPoseCopy(*bind, *humanPose);
        memory::ChainedAllocator scratch;
        SkeletonPose* global = CreateSkeletonPose(*skeleton, scratch);
        SkeletonPoseComputeGlobal(*skeleton, *bind, *global);
        for (uint32_t i = 0; i < count; ++i) {
            humanSkeleton->m_Node.Get()[i] = {parents[i], -1};
            humanSkeleton->m_ID.Get()[i] = skeleton->m_ID.Get()[i];
        }
        for (const auto& [boneName, nodeName] : description.human) {
            int32_t bone = -1;
            for (int32_t b = 0; b < kHumanBoneCount; ++b)
                if (boneName == GetHumanBoneName(b)) bone = b;
            if (bone < 0) throw std::invalid_argument("the human model has no bone " + boneName);
            const int32_t node = find(nodeName);
            if (node <= 0) throw std::invalid_argument("no node is named " + nodeName);
            human->m_HumanBoneIndex[bone] = node;
            Axes& axes = humanSkeleton->m_AxesArray.Get()[node];
            SetBoneAxes(axes, node, parents, *global);
            // The left side mirrors the right one across the body's middle
            // plane, so that a muscle moves both sides' bones alike (a
            // raised arm for "Down-Up" 1).
            if (boneName.rfind("Left", 0) == 0) axes.m_Sgn = {1, -1, -1, 1};
            axes.m_Limit.m_Min = {-1, -1, -1, 0};
            axes.m_Limit.m_Max = {1, 1, 1, 0};
            axes.m_Length = 0.1f;
            for (uint32_t c = uint32_t(node) + 1; c < count; ++c)
                if (parents[c] == node) {
                    axes.m_Length = Length3(bind->m_X.Get()[c].t);
                    break;
                }
            humanSkeleton->m_Node.Get()[node].m_AxesId = node;
        }
        for (int32_t bone : {kHips, kLeftUpperLeg, kRightUpperLeg, kSpine, kLeftUpperArm, kRightUpperArm})
            if (human->m_HumanBoneIndex[bone] < 0)
                throw std::invalid_argument(std::string("a human maps ") + GetHumanBoneName(bone));
        human->m_Skeleton.Set(humanSkeleton);
        human->m_SkeletonPose.Set(humanPose);
        constant->m_Human.Set(human);
        BuildHumanSkeletonIndexArrays(*constant, allocator);
        // The bind pose is the human's rest pose.
        const float4 centre = HumanComputeMassCenter(*human, *global);
        built.bodyCentre[0] = centre.x;
        built.bodyCentre[1] = centre.y;
        built.bodyCentre[2] = centre.z;
    }
    built.constant = constant;
    built.blobSize = MeasureBlob(*constant, allocator);
    return built;
}

}  // namespace AnimationContent
