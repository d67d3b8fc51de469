#include "Tools/DataBuilder/DataComparison.h"

#include <cstring>

#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Tools/DataBuilder/FieldWriter.h"

namespace {

struct Cursor {
    const std::vector<uint8_t>& data;
    size_t position = 0;
    bool ok = true;

    const uint8_t* Take(size_t count) {
        if (!ok || position + count > data.size()) {
            ok = false;
            return nullptr;
        }
        const uint8_t* at = data.data() + position;
        position += count;
        return at;
    }
    int32_t Int32() {
        int32_t value = 0;
        if (const uint8_t* at = Take(4)) std::memcpy(&value, at, 4);
        return value;
    }
    void Align() { position = (position + 3) & ~size_t(3); }
};

std::string Describe(const TypeTree& node, const uint8_t* bytes) {
    if (!bytes) return "(missing)";
    const std::string type(node.m_Type.data(), node.m_Type.size());
    char text[64];
    if (type == "float") {
        float f;
        std::memcpy(&f, bytes, 4);
        std::snprintf(text, sizeof text, "%.9g", double(f));
    } else if (type == "double") {
        double d;
        std::memcpy(&d, bytes, 8);
        std::snprintf(text, sizeof text, "%.17g", d);
    } else {
        uint64_t raw = 0;
        std::memcpy(&raw, bytes, size_t(node.m_ByteSize) < 8 ? size_t(node.m_ByteSize) : 8);
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(raw));
    }
    return text;
}

class Comparison {
public:
    Comparison(const std::vector<uint8_t>& a, const ReferenceKey& ka, const std::vector<uint8_t>& b,
               const ReferenceKey& kb)
        : m_A{a}, m_B{b}, m_KeyA(ka), m_KeyB(kb) {}

    std::string Run(const TypeTree& tree) {
        Walk(tree, "");
        if (m_Difference.empty() && (!m_A.ok || !m_B.ok)) m_Difference = "the data ends early";
        if (m_Difference.empty() && (m_A.position != m_A.data.size() || m_B.position != m_B.data.size()))
            m_Difference = "the data is longer than its type tree describes";
        return m_Difference;
    }

private:
    static std::string Join(const std::string& path, const TypeTree& node) {
        const std::string name(node.m_Name.data(), node.m_Name.size());
        return path.empty() ? name : path + "." + name;
    }

    void Walk(const TypeTree& node, const std::string& path) {
        if (!m_Difference.empty()) return;
        if (IsReferenceNode(node)) {
            const int32_t a = m_A.Int32();
            m_A.Take(size_t(node.m_Children.back().m_ByteSize));
            const int32_t b = m_B.Int32();
            m_B.Take(size_t(node.m_Children.back().m_ByteSize));
            const std::string keyA = m_KeyA(a), keyB = m_KeyB(b);
            if (keyA != keyB) m_Difference = path + ": written as a reference to " + keyA + ", reads back as " + keyB;
        } else if (IsBasicNode(node)) {
            const size_t size = size_t(node.m_ByteSize);
            const uint8_t* a = m_A.Take(size);
            const uint8_t* b = m_B.Take(size);
            if (!a || !b || std::memcmp(a, b, size) != 0)
                m_Difference = path + ": written as " + Describe(node, a) + ", reads back as " + Describe(node, b);
        } else if (node.m_IsArray) {
            const int32_t countA = m_A.Int32();
            const int32_t countB = m_B.Int32();
            if (countA != countB) {
                m_Difference = path + ": written with " + std::to_string(countA) + " elements, reads back with " +
                               std::to_string(countB);
                return;
            }
            const TypeTree& element = node.m_Children.back();
            for (int32_t i = 0; i < countA && m_Difference.empty() && m_A.ok && m_B.ok; ++i)
                Walk(element, path + "[" + std::to_string(i) + "]");
        } else {
            for (const TypeTree& child : node.m_Children) {
                const bool base = child.m_Name == "Base";
                Walk(child, base ? path : Join(path, child));
            }
        }
        if (node.m_MetaFlag & kMetaFlagAlignBytes) {
            m_A.Align();
            m_B.Align();
        }
    }

    Cursor m_A;
    Cursor m_B;
    const ReferenceKey& m_KeyA;
    const ReferenceKey& m_KeyB;
    std::string m_Difference;
};

}  // namespace

std::string CompareSerializedData(const TypeTree& tree, const std::vector<uint8_t>& expected,
                                  const ReferenceKey& expectedKey, const std::vector<uint8_t>& actual,
                                  const ReferenceKey& actualKey) {
    return Comparison(expected, expectedKey, actual, actualKey).Run(tree);
}
