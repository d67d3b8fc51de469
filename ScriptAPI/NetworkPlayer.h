#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// A player of a networked game by its player ID (0 is the server's, -1 none).
struct NetworkPlayer {
    SR_STRUCT_IN("OrvanEngine", NetworkPlayer);

public:
    SR_PRIVATE_FIELD(int32_t, index) = -1;

public:
    constexpr NetworkPlayer() = default;
    constexpr explicit NetworkPlayer(int32_t playerID) : index(playerID) {}

    int32_t GetIndex() const { return index; }
    friend bool operator==(const NetworkPlayer& a, const NetworkPlayer& b) { return a.index == b.index; }
    // The player ID as decimal text.
    sr::Ref<System::String> ToString() const;
};
static_assert(sizeof(NetworkPlayer) == 4);

}  // namespace OrvanEngine
