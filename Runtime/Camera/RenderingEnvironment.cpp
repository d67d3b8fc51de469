#include "Runtime/Camera/RenderingEnvironment.h"

#include <cstring>

#include "Runtime/Core/Objects/Object.h"

namespace {
IRenderingEnvironment* s_Installed = nullptr;
}  // namespace

StandInRenderingEnvironment& GetStandInRenderingEnvironment() {
    static StandInRenderingEnvironment environment;
    return environment;
}

IRenderingEnvironment& GetRenderingEnvironment() {
    return s_Installed ? *s_Installed : GetStandInRenderingEnvironment();
}

void SetRenderingEnvironment(IRenderingEnvironment* environment) { s_Installed = environment; }

Object* StandInRenderingEnvironment::GetBuiltinResource(int classID, const char* name) {
    if (!name) return nullptr;
    for (int i = 0; i < m_ResourceCount; ++i) {
        const Resource& r = m_Resources[i];
        if (r.classID != classID || std::strcmp(r.name, name) != 0) continue;
        Object* object = ResolveInstanceID(r.instanceID);
        return Object::IsDerivedFrom(object, classID) ? object : nullptr;
    }
    return nullptr;
}

void StandInRenderingEnvironment::RegisterBuiltinResource(int classID, const char* name, Object* resource) {
    const int id = resource ? resource->GetInstanceID() : 0;
    for (int i = 0; i < m_ResourceCount; ++i) {
        if (m_Resources[i].classID == classID && std::strcmp(m_Resources[i].name, name) == 0) {
            m_Resources[i].instanceID = id;
            return;
        }
    }
    if (m_ResourceCount < int(sizeof(m_Resources) / sizeof(m_Resources[0])))
        m_Resources[m_ResourceCount++] = {classID, name, id};
}

void StandInRenderingEnvironment::Reset() {
    quality = QualityLevelSettings();
    renderingPath = 1;
    colorSpace = 0;
    displayCount = 1;
    screenHeight = 0;
    m_ResourceCount = 0;
}
