#include "Game/Showcase/AssetReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Rect.h"

namespace Showcase {

namespace {

std::string AssetNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::string AssetNameOf(OrvanEngine::Object* object) { return sr::ToUtf8(object->get_name().get()); }

// Its name, what it counts and how many vertices a script may read.
std::string MeshText(const sr::Ref<OrvanEngine::Mesh>& mesh) {
    if (mesh == nullptr) return "null";
    auto vertices = mesh->get_vertices();
    return AssetNameOf(mesh.get()) + "(" + std::to_string(mesh->get_vertexCount()) + " vertices, " +
           std::to_string(vertices ? vertices->Length() : 0) + " readable, " +
           std::to_string(mesh->get_subMeshCount()) + " submeshes)";
}

}  // namespace

std::string AssetReport::Describe() {
    std::string out = "AssetReport mesh=" + MeshText(mesh) + " sealedMesh=" + MeshText(sealedMesh);
    out += " material=";
    if (material == nullptr) out += "null";
    else {
        auto shader = material->get_shader();
        out += AssetNameOf(material.get()) + "(" + (shader == nullptr ? std::string("no shader") : AssetNameOf(shader.get())) + ")";
    }
    out += " texture=";
    if (texture == nullptr) out += "null";
    else out += AssetNameOf(texture.get()) + "(" + std::to_string(texture->get_width()) + "x" +
                std::to_string(texture->get_height()) + ")";
    out += " font=";
    if (font == nullptr) out += "null";
    else out += AssetNameOf(font.get());
    out += " sprite=";
    if (sprite == nullptr) out += "null";
    else {
        const OrvanEngine::Rect rect = sprite->get_rect();
        out += AssetNameOf(sprite.get()) + "(" + AssetNumber(rect.x) + ", " + AssetNumber(rect.y) + ", " + AssetNumber(rect.width) + ", " +
               AssetNumber(rect.height) + ")";
    }
    return out;
}

void AssetReport::Start() { OrvanEngine::Debug::Log(sr::Str(Describe())); }

}  // namespace Showcase
