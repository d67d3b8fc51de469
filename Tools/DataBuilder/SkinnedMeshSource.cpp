#include "Tools/DataBuilder/SkinnedMeshSource.h"

#include "Runtime/Core/Web/CRC32.h"
#include "Runtime/Graphics/Mesh.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

uint32_t NameHash(const std::string& name) { return CRC32End(CRC32Update(CRC32Begin(), name.data(), name.size())); }

double Number(const TextValue& value, const std::string& what, const std::string& file) {
    if (!value.IsNumber()) throw BuildError(file, value.line, what + " takes numbers");
    return value.kind == TextValue::Kind::Real       ? value.real
           : value.kind == TextValue::Kind::Unsigned ? double(value.unsignedInteger)
                                                     : double(value.integer);
}

const std::vector<TextValue>& Items(const TextValue& value, const std::string& what, const std::string& file) {
    if (value.kind != TextValue::Kind::Array) throw BuildError(file, value.line, what + " must be a list");
    return value.elements;
}

std::string Text(const TextValue& value, const std::string& what, const std::string& file) {
    if (value.kind != TextValue::Kind::String) throw BuildError(file, value.line, what + " is a name");
    return value.text;
}

int Index(const TextValue& value, int limit, const std::string& what, const std::string& file) {
    const double n = Number(value, what, file);
    if (n != double(int64_t(n)) || n < 0 || n >= limit)
        throw BuildError(file, value.line, what + " lies from 0 to " + std::to_string(limit - 1));
    return int(n);
}

void ReadBlendShapes(Mesh& mesh, const TextValue& shapes, const std::string& file) {
    BlendShapeData& data = mesh.GetBlendShapeData();
    const int vertexCount = int(mesh.GetVertexCount());
    for (const TextValue& channel : Items(shapes, "\"blendShapes\"", file)) {
        const TextValue* name = channel.Find("name");
        const TextValue* frames = channel.Find("frames");
        if (!name || !frames) throw BuildError(file, channel.line, "a blend shape gives \"name\" and \"frames\"");
        MeshBlendShapeChannel out;
        out.name = Text(*name, "\"name\"", file);
        out.nameHash = NameHash(out.name);
        out.frameIndex = int32_t(data.shapes.size());
        float previous = 0.f;
        for (const TextValue& frame : Items(*frames, "\"frames\"", file)) {
            const TextValue* weight = frame.Find("weight");
            const TextValue* deltas = frame.Find("deltas");
            if (!weight || !deltas) throw BuildError(file, frame.line, "a frame gives \"weight\" and \"deltas\"");
            const float full = float(Number(*weight, "\"weight\"", file));
            if (!(full > previous)) throw BuildError(file, weight->line, "frame weights rise above 0 in order");
            previous = full;
            MeshBlendShape shape;
            shape.firstVertex = uint32_t(data.vertices.size());
            for (const TextValue& delta : Items(*deltas, "\"deltas\"", file)) {
                const std::vector<TextValue>& d = Items(delta, "a delta", file);
                if (d.size() != 4) throw BuildError(file, delta.line, "a delta is [vertex, dx, dy, dz]");
                BlendShapeVertex v;
                v.index = uint32_t(Index(d[0], vertexCount, "a delta's vertex", file));
                v.vertex = Vector3f(float(Number(d[1], "a delta", file)), float(Number(d[2], "a delta", file)),
                                    float(Number(d[3], "a delta", file)));
                data.vertices.push_back(v);
            }
            shape.vertexCount = uint32_t(data.vertices.size()) - shape.firstVertex;
            data.shapes.push_back(shape);
            data.fullWeights.push_back(full);
            ++out.frameCount;
        }
        if (out.frameCount == 0) throw BuildError(file, frames->line, "a blend shape has at least one frame");
        data.channels.push_back(out);
    }
}

}  // namespace

void ApplySkinSource(Object& object, const TextValue& source, const std::string& file) {
    Mesh& mesh = static_cast<Mesh&>(object);
    for (const auto& [name, value] : source.members)
        if (name != "bones" && name != "rootBone" && name != "bindPositions" && name != "influences" &&
            name != "blendShapes")
            throw BuildError(file, value.line, "a skin has no member \"" + name + "\"");

    if (const TextValue* bones = source.Find("bones"))
        for (const TextValue& bone : Items(*bones, "\"bones\"", file))
            mesh.GetBoneNameHashes().push_back(NameHash(Text(bone, "a bone", file)));
    if (const TextValue* root = source.Find("rootBone")) mesh.SetRootBoneNameHash(NameHash(Text(*root, "\"rootBone\"", file)));
    if (const TextValue* positions = source.Find("bindPositions"))
        for (const TextValue& p : Items(*positions, "\"bindPositions\"", file)) {
            const std::vector<TextValue>& xyz = Items(p, "a bind position", file);
            if (xyz.size() != 3) throw BuildError(file, p.line, "a bind position is [x, y, z]");
            Matrix4x4f pose;
            pose.SetTranslate(-Vector3f(float(Number(xyz[0], "a bind position", file)),
                                        float(Number(xyz[1], "a bind position", file)),
                                        float(Number(xyz[2], "a bind position", file))));
            mesh.GetBindPose().push_back(pose);
        }
    const int boneCount = int(mesh.GetBindPose().size());
    if (!mesh.GetBoneNameHashes().empty() && mesh.GetBoneNameHashes().size() != size_t(boneCount))
        throw BuildError(file, source.line, "a skin names one bone per bind position");

    if (const TextValue* influences = source.Find("influences")) {
        const std::vector<TextValue>& list = Items(*influences, "\"influences\"", file);
        if (list.size() != mesh.GetVertexCount())
            throw BuildError(file, influences->line, "\"influences\" has one entry per vertex");
        auto& skin = mesh.GetSkin();
        skin.assign(list.size(), BoneInfluence());
        for (size_t v = 0; v < list.size(); ++v) {
            const std::vector<TextValue>& pairs = Items(list[v], "an influence", file);
            if (pairs.empty() || pairs.size() % 2 != 0 || pairs.size() > 8)
                throw BuildError(file, list[v].line, "an influence is up to four [bone, weight] pairs");
            for (size_t k = 0; k < pairs.size() / 2; ++k) {
                skin[v].boneIndex[k] = Index(pairs[2 * k], boneCount, "a bone index", file);
                skin[v].weight[k] = float(Number(pairs[2 * k + 1], "a weight", file));
            }
        }
    }
    if (const TextValue* shapes = source.Find("blendShapes")) ReadBlendShapes(mesh, *shapes, file);
    // The skinned stream layout: positions, normals and tangents apart.
    mesh.ResizeVertices(mesh.GetVertexCount(), mesh.GetAvailableChannels());
    mesh.RecalculateBounds();
}
