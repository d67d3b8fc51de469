#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Serialize/TypeTree.h"
#include "Tools/DataBuilder/DataSources.h"
#include "Tools/DataBuilder/TextValue.h"

// Animator content given compactly in a source's fields:
//   "m_Controller": {"$controller": {"parameters": [...], "layers": [...]}}
//     on an AnimatorController also gives m_ControllerSize (the constant's
//     size in memory), m_TOS (every hashed name) and m_AnimationClips (one
//     entry per blend-tree leaf, the clips named by object) unless the source
//     gives them;
//   "m_MuscleClip": {"$muscleClip": {"sampleRate", "dense": [...], "constant": [...]}}
//     on an AnimationClip also gives m_MuscleClipSize and the generic bindings
//     (m_ClipBindingConstant);
//     (a curve may name a muscle channel instead: {"muscle": "Left Arm Down-Up"});
//   "m_Avatar": {"$avatar": {"nodes": [{"name", "parent", "position", "rotation", "scale"}],
//                            "rootMotionBone": "Body", "human": {"Hips": "node", ...}}}
//     on an Avatar also gives m_AvatarSize and m_TOS (the skeleton's names);
//     instead of "nodes", "hierarchy": "Figure/Transform" takes the nodes from
//     the transforms of the same source below the one named (the Animator's):
//     each child by m_Children, named by its game object's m_Name, with its
//     local position, rotation and scale;
//   {"$crc32": "name"} for any unsigned 32-bit field.
// Faults raise BuildError at the value's line.
class AnimatorFieldExpander {
public:
    using ResolveClip = std::function<int(const TextValue& name, const std::string& fieldPath)>;
    // The object of that local name in the same source, or null.
    using FindObject = std::function<const ObjectSource*(const std::string& name)>;

    AnimatorFieldExpander(std::string sourceFile, const TextValue* fields, ResolveClip resolveClip,
                          FindObject findObject = {});

    // The FieldWriter hook: true when it wrote the node.
    bool Expand(const TypeTree& node, const TextValue* value, const std::string& path, std::vector<uint8_t>& out);

private:
    void PrepareController(const TextValue& description);
    void PrepareMuscleClip(const TextValue& description);
    void PrepareAvatar(const TextValue& description);

    std::string m_SourceFile;
    ResolveClip m_ResolveClip;
    FindObject m_FindObject;
    // Serialized forms by field path, prepared from the description.
    std::map<std::string, std::vector<uint8_t>> m_Fields;
};
