#include "Runtime/Graphics/Kernels/BlendShapeData.h"

void BlendShapeData::Clear() {
    BlendShapeArray<BlendShapeVertex>().swap(vertices);
    BlendShapeArray<MeshBlendShape>().swap(shapes);
    std::vector<MeshBlendShapeChannel>().swap(channels);
    BlendShapeArray<float>().swap(fullWeights);
}

const std::string& BlendShapeData::GetChannelName(int index) const {
    static const std::string kEmpty;
    if (index < 0 || size_t(index) >= channels.size()) return kEmpty;
    return channels[size_t(index)].name;
}

int BlendShapeData::FindChannelByName(const std::string& name) const {
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].name == name) return int(i);
    return -1;
}

int BlendShapeData::FindChannelByNameHash(uint32_t hash) const {
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == hash) return int(i);
    return -1;
}
