#include "Runtime/Shaders/OrvanPropertySheet.h"

#include <cstring>

#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Core/Math/GammaConversion.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/FastPropertyNameTransfer.h"
#include "Runtime/Shaders/Tintwork/PropertySheet.h"

bool IsLinearColorSpaceActive() { return GetRenderingEnvironment().GetActiveColorSpace() == 1; }

namespace {

struct ByName {
    bool operator()(const SerializedPropertyName& a, const SerializedPropertyName& b) const {
        return std::strcmp(FastPropertyName::GetName(a.id), FastPropertyName::GetName(b.id)) < 0;
    }
};

template <class TransferFunction, class Map>
void TransferNamedMap(TransferFunction& transfer, Map& map, const char* name) {
    using Value = typename Map::mapped_type;
    if constexpr (TransferFunction::IsReading()) {
        // Ordered by ID: a name stored twice keeps its first entry.
        std::map<SerializedPropertyName, Value> stored;
        transfer.Transfer(stored, name);
        map.clear();
        for (auto& entry : stored) map.emplace_hint(map.end(), entry.first.id, entry.second);
    } else {
        std::map<SerializedPropertyName, Value, ByName> sorted;
        for (const auto& entry : map) sorted.emplace(SerializedPropertyName(entry.first), entry.second);
        transfer.Transfer(sorted, name);
    }
}

}  // namespace

template <class TransferFunction>
void OrvanPropertySheet::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapping()) {
        for (auto& entry : m_TexEnvs) transfer.Transfer(entry.second.m_Texture, "m_Texture");
    } else {
        TransferNamedMap(transfer, m_TexEnvs, "m_TexEnvs");
        TransferNamedMap(transfer, m_Floats, "m_Floats");
        TransferNamedMap(transfer, m_Colors, "m_Colors");
    }
}

template void OrvanPropertySheet::Transfer(BinaryWriteTransfer&);
template void OrvanPropertySheet::Transfer(BinaryReadTransfer&);
template void OrvanPropertySheet::Transfer(RemapTransfer&);
template void OrvanPropertySheet::Transfer(TypeTreeTransfer&);

bool OrvanPropertySheet::AddNewShaderProperties(const Tintwork::PropertySheet& defaults) {
    bool added = false;
    for (const auto& [id, value] : defaults.GetFloats()) added |= m_Floats.emplace(id, value).second;

    const auto& textures = defaults.GetTextures();
    for (const auto& [id, vector] : defaults.GetVectors()) {
        bool linked = false;
        for (const auto& [textureID, record] : textures) {
            if (record.scaleOffset == &vector.x || record.texelSize == &vector.x) {
                linked = true;
                break;
            }
        }
        if (linked) continue;
        added |= m_Colors.emplace(id, ColorRGBAf(vector.x, vector.y, vector.z, vector.w)).second;
    }

    for (const auto& [id, record] : textures) {
        if (m_TexEnvs.count(id)) continue;
        OrvanTexEnv env;
        if (record.texEnv) {
            const Matrix4x4f& m = record.texEnv->matrix;
            env.m_Scale = Vector2f(m.Get(0, 0), m.Get(1, 1));
            env.m_Offset = Vector2f(m.Get(0, 3), m.Get(1, 3));
        }
        m_TexEnvs.emplace(id, env);
        added = true;
    }
    return added;
}

void OrvanPropertySheet::AssignDefinedPropertiesTo(Tintwork::PropertySheet& sheet) const {
    // Collect first: the setters below change the maps walked.
    std::vector<std::pair<int, float>> floats;
    for (const auto& [id, value] : sheet.GetFloats()) {
        auto it = m_Floats.find(id);
        if (it != m_Floats.end()) floats.emplace_back(id, it->second);
    }
    for (const auto& [id, value] : floats) sheet.SetFloat(id, value);

    const bool linear = IsLinearColorSpaceActive();
    std::vector<std::pair<int, ColorRGBAf>> colors;
    for (const auto& [id, value] : sheet.GetVectors()) {
        auto it = m_Colors.find(id);
        if (it == m_Colors.end()) continue;
        ColorRGBAf c = it->second;
        if (linear && sheet.IsGammaColor(id)) {
            c.r = GammaToLinear(c.r);
            c.g = GammaToLinear(c.g);
            c.b = GammaToLinear(c.b);
        }
        colors.emplace_back(id, c);
    }
    for (const auto& [id, c] : colors) sheet.SetVector4(id, c.r, c.g, c.b, c.a);

    std::vector<int> textures;
    for (const auto& [id, record] : sheet.GetTextures()) {
        if (m_TexEnvs.count(id)) textures.push_back(id);
    }
    for (int id : textures) {
        const OrvanTexEnv& env = m_TexEnvs.at(id);
        sheet.SetTextureWithScaleOffset(id, env.m_Texture.Get(), env.m_Scale.x, env.m_Scale.y, env.m_Offset.x,
                                        env.m_Offset.y);
    }
}

void OrvanPropertySheet::AddNewProperties(const OrvanPropertySheet& other) {
    for (const auto& entry : other.m_Floats) m_Floats.insert(entry);
    for (const auto& entry : other.m_Colors) m_Colors.insert(entry);
    for (const auto& entry : other.m_TexEnvs) m_TexEnvs.insert(entry);
}

void OrvanPropertySheet::Clear() {
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}
