#pragma once
#include <map>

#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture.h"

namespace Tintwork {
class PropertySheet;
}

// A saved texture slot of a material.
struct OrvanTexEnv {
    Vector2f m_Scale{1.f, 1.f};
    Vector2f m_Offset{0.f, 0.f};
    PPtr<Texture> m_Texture;

    static const char* GetTypeString() { return "OrvanTexEnv"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

// The values a material's author set, stored with the material: texture
// slots, floats and colours by property ID. Colours stay as given (gamma
// space); only what goes into a property sheet is converted. Stored by name,
// sorted by name; IDs are never written.
class OrvanPropertySheet {
public:
    using TexEnvMap = std::map<int, OrvanTexEnv>;
    using FloatMap = std::map<int, float>;
    using ColorMap = std::map<int, ColorRGBAf>;

    static const char* GetTypeString() { return "OrvanPropertySheet"; }
    // Reads keep the first entry of a name stored twice; writes go in name
    // order; the remap transfer passes the texture references.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Adds every property the shader's defaults declare and this block
    // lacks; true when anything was added. Saved values stay.
    bool AddNewShaderProperties(const Tintwork::PropertySheet& defaults);
    // Writes the saved values of the properties the sheet declares into it;
    // the rest of the block is left alone.
    void AssignDefinedPropertiesTo(Tintwork::PropertySheet& sheet) const;
    // Inserts every entry of the other block whose ID this one lacks.
    void AddNewProperties(const OrvanPropertySheet& other);
    void Clear();

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

// The active colour space is linear (the rendering environment's, 1).
bool IsLinearColorSpaceActive();
