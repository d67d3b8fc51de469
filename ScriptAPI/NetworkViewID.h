#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// A network view's identity: the engine's three words (level prefix, number,
// type: 1 scene, 0 allocated), in its own layout.
struct NetworkViewID {
    SR_STRUCT_IN("OrvanEngine", NetworkViewID);

public:
    SR_PRIVATE_FIELD(uint32_t, m_LevelPrefix) = 0;
    SR_PRIVATE_FIELD(uint32_t, m_ID) = 0;
    SR_PRIVATE_FIELD(uint32_t, m_Type) = 0;

public:
    constexpr NetworkViewID() = default;
    constexpr NetworkViewID(uint32_t levelPrefix, uint32_t id, uint32_t type)
        : m_LevelPrefix(levelPrefix), m_ID(id), m_Type(type) {}

    static constexpr NetworkViewID get_unassigned() { return {}; }
    uint32_t GetID() const { return m_ID; }
    bool IsScene() const { return m_Type == 1; }
    friend bool operator==(const NetworkViewID& a, const NetworkViewID& b) {
        return a.m_LevelPrefix == b.m_LevelPrefix && a.m_ID == b.m_ID && a.m_Type == b.m_Type;
    }
    // "SceneID: <n> Level Prefix: <p>" or "AllocatedID: <n>", as the engine logs them.
    sr::Ref<System::String> ToString() const;
};
static_assert(sizeof(NetworkViewID) == 12);

}  // namespace OrvanEngine
