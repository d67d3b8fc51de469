#include "Runtime/Animation/CurveBindings.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTree.h"

namespace {

uint32_t ElfHash(const char* text) {
    uint32_t h = 0;
    for (const char* c = text; *c; ++c) {
        // Bytes taken as signed characters, as the stored hashes were made.
        h = (h << 4) + uint32_t(int32_t(static_cast<signed char>(*c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

}  // namespace

uint32_t HashCurveKey(const CurveKey& key) {
    const uint32_t hash = ElfHash(key.path) ^ 4u ^ ElfHash(key.attribute);
    return hash <= 1 ? 2 : hash;
}

int32_t AddCurveKey(CurveKeySet& set, CurveKey& key) {
    if (key.hash == 0) key.hash = HashCurveKey(key);
    const auto [it, inserted] = set.emplace(key, int32_t(set.size()));
    return it->second;
}

bool ParseMaterialCurveAttribute(const char* attribute, int32_t (*propertyID)(const char* name, size_t length),
                                 int32_t& outBoundType, int32_t& outSlot) {
    outBoundType = kBoundUnbound;
    outSlot = 0;
    const char* name = attribute;
    int32_t slot = 0;
    if (attribute[0] == '[') {
        const char* dot = std::strchr(attribute, '.');
        if (!dot) return false;
        for (const char* c = attribute + 1; *c >= '0' && *c <= '9'; ++c) slot = slot * 10 + (*c - '0');
        name = dot + 1;
    }
    const char* dot = std::strchr(name, '.');
    const size_t nameLength = dot ? size_t(dot - name) : std::strlen(name);
    const int32_t id = propertyID(name, nameLength) & 0xFFFFFF;
    int32_t kind = kBoundMaterialFloat, component = 0;
    if (dot) {
        const char selector = dot[1];
        const char last = attribute[std::strlen(attribute) - 1];
        kind = kBoundMaterialVectorComponent;
        switch (selector) {
            case 'x': component = 0; break;
            case 'y': case 'g': component = 1; break;
            case 'z': case 'b': component = 2; break;
            case 'w': case 'a': component = 3; break;
            case 'r':
                if (dot[2] != '\0') return false;
                component = 0;
                break;
            case 's':
                kind = kBoundMaterialScaleOffsetComponent;
                component = last == 'x' ? 0 : 1;
                break;
            case 'o':
                kind = kBoundMaterialScaleOffsetComponent;
                component = last == 'x' ? 2 : 3;
                break;
            default:
                return false;
        }
    }
    outBoundType = kind | (id << 4) | int32_t(uint32_t(component) << 28);
    outSlot = slot;
    return true;
}

int32_t BoundKindOfNode(const TypeTree& node) {
    if (node.m_Type == "float") return kBoundFloat;
    if (node.m_Type == "bool") return kBoundBool;
    if (node.m_Type == "UInt8" && (node.m_MetaFlag & kMetaFlagBoolean) != 0) return kBoundBool;
    if (node.m_Type == "PPtr<Material>") return kBoundMaterialReference;
    if (node.m_Type == "PPtr<Sprite>") return kBoundSpriteReference;
    return kBoundUnbound;
}

const TypeTree* FindNodeByPath(const TypeTree& root, const char* attribute) {
    const TypeTree* node = &root;
    std::string rest = attribute;
    while (true) {
        const size_t dot = rest.find('.');
        const std::string part = rest.substr(0, dot);
        const TypeTree* next = nullptr;
        for (const TypeTree& child : node->m_Children)
            if (child.m_Name == part.c_str()) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        if (dot == std::string::npos) return node;
        rest = rest.substr(dot + 1);
    }
}

bool SetBoundCurveFloat(const LegacyBoundCurve& curve, float value) {
    switch (curve.boundType & 0xF) {
        case kBoundFloat:
            *static_cast<float*>(curve.value) = value;
            return true;
        case kBoundBool:
            *static_cast<uint8_t*>(curve.value) = CurveValueToBool(value) ? 1 : 0;
            return true;
        default:
            return false;
    }
}
