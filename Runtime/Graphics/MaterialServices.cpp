#include "Runtime/Graphics/MaterialServices.h"

#include "Runtime/Graphics/Texture.h"

namespace {

IMaterialServices* s_Installed = nullptr;

StandInMaterialServices& GetStandIn() {
    static StandInMaterialServices services;
    return services;
}

}  // namespace

IMaterialServices& GetMaterialServices() { return s_Installed ? *s_Installed : GetStandIn(); }

void SetMaterialServices(IMaterialServices* services) { s_Installed = services; }

void StandInMaterialServices::SetGlobalTexture(int propertyID, Texture* texture) {
    m_GlobalTextures[propertyID] = texture ? texture->GetInstanceID() : 0;
}

Texture* StandInMaterialServices::GetGlobalTexture(int propertyID) {
    auto it = m_GlobalTextures.find(propertyID);
    return it == m_GlobalTextures.end() ? nullptr : PPtr<Texture>(it->second).Get();
}
