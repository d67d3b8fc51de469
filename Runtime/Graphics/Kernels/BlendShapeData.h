#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/STLAllocator.h"

// A mesh's blend shapes: per frame a run of vertex deltas ("shapes" into
// "vertices"), per channel a run of frames, and per frame the channel weight
// at which it applies fully ("fullWeights").

struct BlendShapeVertex {
    Vector3f vertex{0, 0, 0};
    Vector3f normal{0, 0, 0};
    Vector3f tangent{0, 0, 0};
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    static constexpr size_t kMinSerializedByteSize = 40;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};

struct MeshBlendShape {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

struct MeshBlendShapeChannel {
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(name, "name");
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

template <class T>
using BlendShapeArray = std::vector<T, STLAllocator<T, kMemDynamicArray>>;

struct BlendShapeData {
    BlendShapeArray<BlendShapeVertex> vertices;
    BlendShapeArray<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    BlendShapeArray<float> fullWeights;

    // Empties all four arrays (the channels' names with them).
    void Clear();
    // The channel's name; "" for an index outside the channels.
    const std::string& GetChannelName(int index) const;
    // The first channel of that name or name hash; -1 when none.
    int FindChannelByName(const std::string& name) const;
    int FindChannelByNameHash(uint32_t hash) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};
