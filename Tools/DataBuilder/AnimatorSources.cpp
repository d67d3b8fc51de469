#include "Tools/DataBuilder/AnimatorSources.h"

#include <cmath>
#include <stdexcept>

#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Tools/AnimationContent/AnimationContent.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

using namespace AnimationContent;

struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const TextValue& at, const std::string& message) const {
        throw BuildError(file, at.line, message);
    }
    const TextValue& Object(const TextValue& value, const std::string& what) const {
        if (value.kind != TextValue::Kind::Object) Fail(value, what + " must be an object");
        return value;
    }
    const std::vector<TextValue>& Array(const TextValue* value, const std::string& what) const {
        static const std::vector<TextValue> none;
        if (!value) return none;
        if (value->kind != TextValue::Kind::Array) Fail(*value, what + " must be an array");
        return value->elements;
    }
    std::string String(const TextValue& object, const char* name, const std::string& fallback, bool required) const {
        const TextValue* value = object.Find(name);
        if (!value) {
            if (required) Fail(object, std::string("\"") + name + "\" is missing");
            return fallback;
        }
        if (value->kind != TextValue::Kind::String) Fail(*value, std::string("\"") + name + "\" takes a string");
        return value->text;
    }
    float Number(const TextValue& object, const char* name, float fallback) const {
        const TextValue* value = object.Find(name);
        if (!value) return fallback;
        if (!value->IsNumber()) Fail(*value, std::string("\"") + name + "\" takes a number");
        const double v = value->kind == TextValue::Kind::Real      ? value->real
                         : value->kind == TextValue::Kind::Integer ? double(value->integer)
                                                                   : double(value->unsignedInteger);
        return float(v);
    }
    bool Bool(const TextValue& object, const char* name, bool fallback) const {
        const TextValue* value = object.Find(name);
        if (!value) return fallback;
        if (value->kind != TextValue::Kind::Bool) Fail(*value, std::string("\"") + name + "\" takes true or false");
        return value->boolean;
    }
    std::vector<float> Numbers(const TextValue& value, const std::string& what) const {
        std::vector<float> out;
        for (const TextValue& element : Array(&value, what)) {
            if (!element.IsNumber()) Fail(element, what + " holds numbers");
            out.push_back(float(element.kind == TextValue::Kind::Real      ? element.real
                                : element.kind == TextValue::Kind::Integer ? double(element.integer)
                                                                           : double(element.unsignedInteger)));
        }
        return out;
    }
    template <class Code>
    Code Choice(const TextValue& object, const char* name, Code fallback,
                std::initializer_list<std::pair<const char*, Code>> choices) const {
        const TextValue* value = object.Find(name);
        if (!value) return fallback;
        if (value->kind == TextValue::Kind::String)
            for (const auto& [text, code] : choices)
                if (value->text == text) return code;
        std::string names;
        for (const auto& choice : choices) names += std::string(names.empty() ? "" : ", ") + "\"" + choice.first + "\"";
        Fail(*value, std::string("\"") + name + "\" is one of " + names);
    }
};

Transition ReadTransition(const Reader& r, const TextValue& value) {
    r.Object(value, "a transition");
    Transition t;
    t.destination = r.String(value, "to", "", true);
    t.duration = r.Number(value, "duration", t.duration);
    t.offset = r.Number(value, "offset", 0);
    t.atomic = r.Bool(value, "atomic", true);
    t.canTransitionToSelf = r.Bool(value, "canTransitionToSelf", false);
    for (const TextValue& c : r.Array(value.Find("conditions"), "\"conditions\"")) {
        r.Object(c, "a condition");
        Condition condition;
        condition.mode = r.Choice<uint32_t>(c, "mode", 1,
                                            {{"if", 1}, {"ifNot", 2}, {"greater", 3}, {"less", 4}, {"exitTime", 5},
                                             {"equals", 6}, {"notEqual", 7}});
        condition.parameter = r.String(c, "parameter", "", condition.mode != 5);
        condition.threshold = r.Number(c, "threshold", 0);
        condition.exitTime = r.Number(c, "exitTime", 0);
        t.conditions.push_back(condition);
    }
    return t;
}

Controller ReadController(const Reader& r, const TextValue& value, std::vector<const TextValue*>& clipNames) {
    r.Object(value, "\"$controller\"");
    Controller c;
    for (const TextValue& p : r.Array(value.Find("parameters"), "\"parameters\"")) {
        r.Object(p, "a parameter");
        Parameter parameter;
        parameter.name = r.String(p, "name", "", true);
        parameter.type = r.Choice(p, "type", ParameterType::kFloat,
                                  {{"float", ParameterType::kFloat}, {"int", ParameterType::kInt},
                                   {"bool", ParameterType::kBool}, {"trigger", ParameterType::kTrigger}});
        parameter.defaultFloat = r.Number(p, "default", 0);
        parameter.defaultInt = int32_t(std::lround(parameter.defaultFloat));
        if (parameter.type == ParameterType::kBool || parameter.type == ParameterType::kTrigger)
            parameter.defaultBool = r.Bool(p, "default", false);
        c.parameters.push_back(parameter);
    }
    for (const TextValue& l : r.Array(value.Find("layers"), "\"layers\"")) {
        r.Object(l, "a layer");
        Layer layer;
        layer.name = r.String(l, "name", "", true);
        layer.defaultWeight = r.Number(l, "weight", 1);
        layer.blendingMode = r.Choice<int32_t>(l, "blending", 0, {{"override", 0}, {"additive", 1}});
        layer.defaultState = r.String(l, "defaultState", "", false);
        layer.syncedLayer = r.String(l, "syncedLayer", "", false);
        layer.syncedLayerAffectsTiming = r.Bool(l, "syncedLayerAffectsTiming", false);
        for (const TextValue& m : r.Array(l.Find("skeletonMask"), "\"skeletonMask\"")) {
            r.Object(m, "a skeleton mask element");
            layer.skeletonMask.emplace_back(r.String(m, "path", "", true), r.Number(m, "weight", 1));
        }
        for (const TextValue& s : r.Array(l.Find("states"), "\"states\"")) {
            r.Object(s, "a state");
            State state;
            state.name = r.String(s, "name", "", true);
            state.tag = r.String(s, "tag", "", false);
            state.speed = r.Number(s, "speed", 1);
            state.loop = r.Bool(s, "loop", false);
            if (const TextValue* clip = s.Find("clip")) {
                state.clip = r.String(s, "clip", "", true);
                clipNames.push_back(clip);
            }
            if (const TextValue* tree = s.Find("tree")) {
                r.Object(*tree, "\"tree\"");
                state.hasTree = true;
                state.tree.blendType = r.Choice<uint32_t>(*tree, "type", 0,
                                                          {{"1D", 0}, {"2D simple directional", 1},
                                                           {"2D freeform directional", 2}, {"2D freeform cartesian", 3}});
                state.tree.parameter = r.String(*tree, "parameter", "", true);
                state.tree.parameterY = r.String(*tree, "parameterY", "", state.tree.blendType != 0);
                for (const TextValue& child : r.Array(tree->Find("children"), "\"children\"")) {
                    r.Object(child, "a blend-tree child");
                    BlendChild leaf;
                    leaf.clip = r.String(child, "clip", "", true);
                    clipNames.push_back(child.Find("clip"));
                    leaf.threshold = r.Number(child, "threshold", 0);
                    if (const TextValue* position = child.Find("position")) {
                        const std::vector<float> xy = r.Numbers(*position, "\"position\"");
                        if (xy.size() != 2) r.Fail(*position, "\"position\" takes [x, y]");
                        leaf.x = xy[0], leaf.y = xy[1];
                    }
                    // A freeform tree's pair data runs from each child to each other one.
                    if (state.tree.blendType == 2 || state.tree.blendType == 3)
                        for (const BlendChild& other : state.tree.children)
                            if (other.x == leaf.x && other.y == leaf.y)
                                r.Fail(child, "\"" + leaf.clip + "\" stands where \"" + other.clip +
                                                  "\" does: a freeform tree's children need positions of their own");
                    state.tree.children.push_back(leaf);
                }
            }
            for (const TextValue& t : r.Array(s.Find("transitions"), "\"transitions\""))
                state.transitions.push_back(ReadTransition(r, t));
            layer.states.push_back(state);
        }
        for (const TextValue& t : r.Array(l.Find("anyState"), "\"anyState\""))
            layer.anyStateTransitions.push_back(ReadTransition(r, t));
        c.layers.push_back(layer);
    }
    return c;
}

Binding ReadBinding(const Reader& r, const TextValue& curve) {
    Binding b;
    // A humanoid clip names its muscle channels ("Left Arm Down-Up", "MotionT.x").
    if (curve.Find("muscle")) {
        b.attribute = r.String(curve, "muscle", "", true);
        b.classID = 95;
        b.customType = 8;
        return b;
    }
    b.path = r.String(curve, "path", "", false);
    b.attribute = r.String(curve, "attribute", "", true);
    b.classID = uint16_t(r.Number(curve, "classID", 4));
    b.customType = uint8_t(r.Number(curve, "customType", 0));
    return b;
}

MuscleClip ReadMuscleClip(const Reader& r, const TextValue& value) {
    r.Object(value, "\"$muscleClip\"");
    MuscleClip clip;
    clip.sampleRate = r.Number(value, "sampleRate", 30);
    clip.startTime = r.Number(value, "startTime", 0);
    clip.stopTime = r.Number(value, "stopTime", 1);
    clip.loopTime = r.Bool(value, "loopTime", false);
    for (const TextValue& d : r.Array(value.Find("dense"), "\"dense\"")) {
        r.Object(d, "a dense curve");
        DenseCurve curve{ReadBinding(r, d), {}};
        for (const TextValue& frame : r.Array(d.Find("frames"), "\"frames\""))
            curve.frames.push_back(r.Numbers(frame, "a frame"));
        clip.dense.push_back(curve);
    }
    for (const TextValue& k : r.Array(value.Find("constant"), "\"constant\"")) {
        r.Object(k, "a constant curve");
        const TextValue* v = k.Find("value");
        if (!v) r.Fail(k, "\"value\" is missing");
        clip.constants.push_back({ReadBinding(r, k), r.Numbers(*v, "\"value\"")});
    }
    return clip;
}

void FillNumbers(const Reader& r, const TextValue& object, const char* name, float* out, size_t n) {
    if (const TextValue* v = object.Find(name)) {
        const std::vector<float> numbers = r.Numbers(*v, std::string("\"") + name + "\"");
        if (numbers.size() != n) r.Fail(*v, std::string("\"") + name + "\" takes " + std::to_string(n) + " numbers");
        for (size_t k = 0; k < n; ++k) out[k] = numbers[k];
    }
}

// The nodes below a transform of the source, parents first: each child a
// node named by its game object, with its local transform.
void ReadHierarchy(const Reader& r, const TextValue& root, const AnimatorFieldExpander::FindObject& find,
                   std::vector<AvatarNode>& nodes) {
    if (root.kind != TextValue::Kind::String) r.Fail(root, "\"hierarchy\" names a transform of this source");
    if (!find) r.Fail(root, "\"hierarchy\" needs the source's objects");
    auto transform = [&](const TextValue& name) -> const TextValue& {
        const ObjectSource* object = name.kind == TextValue::Kind::String ? find(name.text) : nullptr;
        if (!object || (object->className != "Transform" && object->className != "RectTransform"))
            r.Fail(name, "\"" + name.text + "\" is no transform of this source");
        static const TextValue none;
        return object->fields ? *object->fields : none;
    };
    std::vector<std::string> visited{root.text};
    // (transform name, parent node name): the root's children hang from "".
    auto walk = [&](const auto& self, const TextValue& name, const std::string& parentNode) -> void {
        const TextValue& fields = transform(name);
        for (const TextValue& child : r.Array(fields.Find("m_Children"), "\"m_Children\"")) {
            const TextValue& childFields = transform(child);
            for (const std::string& seen : visited)
                if (seen == child.text) r.Fail(child, "\"" + child.text + "\" appears twice in the hierarchy");
            visited.push_back(child.text);
            if (const TextValue* father = childFields.Find("m_Father");
                father && (father->kind != TextValue::Kind::String || father->text != name.text))
                r.Fail(child, "the m_Father of \"" + child.text + "\" is not \"" + name.text + "\"");
            const TextValue* gameObject = childFields.Find("m_GameObject");
            const ObjectSource* owner =
                gameObject && gameObject->kind == TextValue::Kind::String ? find(gameObject->text) : nullptr;
            if (!owner || owner->className != "GameObject" || !owner->fields)
                r.Fail(child, "the transform \"" + child.text + "\" names no game object of this source");
            AvatarNode node;
            node.name = r.String(*owner->fields, "m_Name", "", true);
            node.parent = parentNode;
            FillNumbers(r, childFields, "m_LocalPosition", node.position, 3);
            FillNumbers(r, childFields, "m_LocalRotation", node.rotation, 4);
            FillNumbers(r, childFields, "m_LocalScale", node.scale, 3);
            nodes.push_back(node);
            self(self, child, node.name);
        }
    };
    walk(walk, root, "");
}

AvatarDescription ReadAvatar(const Reader& r, const TextValue& value, const AnimatorFieldExpander::FindObject& find) {
    r.Object(value, "\"$avatar\"");
    AvatarDescription avatar;
    auto fill = [&](const TextValue& object, const char* name, float* out, size_t n) {
        FillNumbers(r, object, name, out, n);
    };
    if (const TextValue* hierarchy = value.Find("hierarchy")) {
        if (value.Find("nodes")) r.Fail(*hierarchy, "an avatar takes \"nodes\" or \"hierarchy\", not both");
        ReadHierarchy(r, *hierarchy, find, avatar.nodes);
    }
    for (const TextValue& n : r.Array(value.Find("nodes"), "\"nodes\"")) {
        r.Object(n, "a node");
        AvatarNode node;
        node.name = r.String(n, "name", "", true);
        node.parent = r.String(n, "parent", "", false);
        fill(n, "position", node.position, 3);
        fill(n, "rotation", node.rotation, 4);
        fill(n, "scale", node.scale, 3);
        avatar.nodes.push_back(node);
    }
    avatar.rootMotionBone = r.String(value, "rootMotionBone", "", false);
    if (const TextValue* human = value.Find("human")) {
        r.Object(*human, "\"human\"");
        for (const auto& [bone, node] : human->members) {
            if (node.kind != TextValue::Kind::String) r.Fail(node, "a human bone names a node");
            avatar.human.emplace_back(bone, node.text);
        }
    }
    return avatar;
}

template <class T>
std::vector<uint8_t> Serialize(T& value, kinetra::memory::Allocator* allocator) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer;
    transfer.SetUserData(allocator);
    transfer.GetCachedWriter().InitWrite(sink);
    transfer.Transfer(value, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// A blend node given field by field: a freeform one must bring the pair
// data its children need, which the runtime reads for every child against
// every other one (without it every child would weigh 0).
void CheckBlendNode(const Reader& r, const TextValue& node) {
    const TextValue* type = node.Find("m_BlendType");
    const TextValue* children = node.Find("m_ChildIndices");
    if (!type || !type->IsNumber() || !children || children->kind != TextValue::Kind::Array) return;
    const float blendType = r.Number(node, "m_BlendType", 0);
    const size_t n = children->elements.size();
    if ((blendType != 2 && blendType != 3) || n == 0) return;
    const TextValue* data = node.Find("m_Blend2dData");
    if (data && data->kind == TextValue::Kind::Object && data->Find("data")) data = data->Find("data");
    auto count = [&](const char* name) -> size_t {
        const TextValue* array = data && data->kind == TextValue::Kind::Object ? data->Find(name) : nullptr;
        return array && array->kind == TextValue::Kind::Array ? array->elements.size() : 0;
    };
    struct Need {
        const char* name;
        size_t count;
    };
    const Need needs[] = {{"m_ChildPositionArray", n},
                          {"m_ChildMagnitudeArray", blendType == 2 ? n : 0},
                          {"m_ChildPairVectorArray", n * n},
                          {"m_ChildPairAvgMagInvArray", n * n},
                          {"m_ChildNeighborListArray", n}};
    for (const Need& need : needs)
        if (count(need.name) < need.count)
            r.Fail(node, std::string("a freeform blend node of ") + std::to_string(n) + " children needs " +
                             std::to_string(need.count) + " entries in m_Blend2dData's " + need.name + ", not " +
                             std::to_string(count(need.name)));
}

std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

const TextValue* Compact(const TextValue* fields, const char* field, const char* key) {
    const TextValue* value = fields ? fields->Find(field) : nullptr;
    return value && value->kind == TextValue::Kind::Object && value->members.size() == 1 ? value->Find(key) : nullptr;
}

}  // namespace

AnimatorFieldExpander::AnimatorFieldExpander(std::string sourceFile, const TextValue* fields, ResolveClip resolveClip,
                                             FindObject findObject)
    : m_SourceFile(std::move(sourceFile)), m_ResolveClip(std::move(resolveClip)), m_FindObject(std::move(findObject)) {
    if (const TextValue* controller = Compact(fields, "m_Controller", "$controller")) PrepareController(*controller);
    if (const TextValue* clip = Compact(fields, "m_MuscleClip", "$muscleClip")) PrepareMuscleClip(*clip);
    if (const TextValue* avatar = Compact(fields, "m_Avatar", "$avatar")) PrepareAvatar(*avatar);
}

void AnimatorFieldExpander::PrepareAvatar(const TextValue& description) {
    const Reader r{m_SourceFile};
    const AvatarDescription avatar = ReadAvatar(r, description, m_FindObject);
    kinetra::memory::ChainedAllocator allocator;
    BuiltAvatar built;
    try {
        built = BuildAvatar(avatar, allocator);
    } catch (const std::invalid_argument& error) {
        r.Fail(description, std::string("\"$avatar\": ") + error.what());
    }
    m_Fields["m_AvatarSize"] = U32(built.blobSize);
    m_Fields["m_Avatar"] = Serialize(*built.constant, &allocator);
    m_Fields["m_TOS"] = Serialize(built.names, nullptr);
}

void AnimatorFieldExpander::PrepareController(const TextValue& description) {
    const Reader r{m_SourceFile};
    std::vector<const TextValue*> clipNames;
    const Controller controller = ReadController(r, description, clipNames);
    kinetra::memory::ChainedAllocator allocator;
    BuiltController built;
    try {
        built = BuildController(controller, allocator);
    } catch (const std::invalid_argument& error) {
        r.Fail(description, std::string("\"$controller\": ") + error.what());
    }
    m_Fields["m_ControllerSize"] = U32(built.blobSize);
    m_Fields["m_Controller"] = Serialize(*built.constant, &allocator);
    m_Fields["m_TOS"] = Serialize(built.names, nullptr);
    // The clip list: one entry per leaf, each clip named by object.
    std::vector<uint8_t> clips = U32(uint32_t(built.clips.size()));
    for (const std::string& name : built.clips) {
        const TextValue* at = nullptr;
        for (const TextValue* candidate : clipNames)
            if (candidate && candidate->text == name) at = candidate;
        const int id = m_ResolveClip(*at, "m_AnimationClips");
        const std::vector<uint8_t> word = U32(uint32_t(id));
        clips.insert(clips.end(), word.begin(), word.end());
        clips.insert(clips.end(), 4, 0);
    }
    m_Fields["m_AnimationClips"] = clips;
}

void AnimatorFieldExpander::PrepareMuscleClip(const TextValue& description) {
    const Reader r{m_SourceFile};
    const MuscleClip clip = ReadMuscleClip(r, description);
    kinetra::memory::ChainedAllocator allocator;
    BuiltMuscleClip built;
    try {
        built = BuildMuscleClip(clip, allocator);
    } catch (const std::invalid_argument& error) {
        r.Fail(description, std::string("\"$muscleClip\": ") + error.what());
    }
    m_Fields["m_MuscleClipSize"] = U32(built.blobSize);
    m_Fields["m_MuscleClip"] = Serialize(*built.constant, &allocator);
    AnimationClipBindingConstant bindings;
    for (const ClipGenericBinding& b : built.bindings) bindings.genericBindings.push_back(b);
    m_Fields["m_ClipBindingConstant"] = Serialize(bindings, nullptr);
}

bool AnimatorFieldExpander::Expand(const TypeTree& node, const TextValue* value, const std::string& path,
                                   std::vector<uint8_t>& out) {
    if (value && value->kind == TextValue::Kind::Object && value->members.size() == 1) {
        if (const TextValue* name = value->Find("$crc32")) {
            if (node.m_Type != "unsigned int")
                throw BuildError(m_SourceFile, value->line, path + ": {\"$crc32\": ...} gives an unsigned int field");
            if (name->kind != TextValue::Kind::String)
                throw BuildError(m_SourceFile, name->line, path + ": \"$crc32\" takes a string");
            out = U32(ComputeCRC32(name->text));
            return true;
        }
    }
    if (node.m_Type == "BlendTreeNodeConstant" && value && value->kind == TextValue::Kind::Object)
        CheckBlendNode(Reader{m_SourceFile}, *value);
    auto it = m_Fields.find(path);
    if (it == m_Fields.end()) return false;
    // A field the source gives itself wins over the derived one.
    const bool compact = value && value->kind == TextValue::Kind::Object && value->members.size() == 1 &&
                         (value->Find("$controller") || value->Find("$muscleClip") || value->Find("$avatar"));
    if (value && !compact) return false;
    out = it->second;
    return true;
}
