#include "ScriptAPI/AnimatorRecords.h"

#include <array>
#include <string>

namespace OrvanEngine {

static_assert(sizeof(AnimatorTransitionInfo) == 12);
static_assert(sizeof(HumanLimit) == 48);

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

int32_t AnimatorNameHash(const System::String* name) {
    if (!name) return 0;
    const std::string utf8 = sr::ToUtf8(name);
    if (utf8.empty()) return 0;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : utf8) crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return int32_t(crc ^ 0xFFFFFFFFu);
}

void AddAnimatorRecordClasses(sr::Image& engine) {
    engine.Add<AnimatorTransitionInfo>();
    engine.Add<SkeletonBone>();
    engine.Add<HumanLimit>();
    engine.Add<HumanBone>();
}

}  // namespace OrvanEngine
