#include "Runtime/Resources/Units/ParserSubProgram.h"

#include <cstring>

namespace Tintwork {

ParserSubProgram::ParserSubProgram() {
    std::memset(channels, 0xFF, sizeof(int32_t) * kChannelSlots);
    channels[kChannelSlots] = 0;
    channels[kChannelSlots + 1] = 0;
    parameters[0].reserve(8);
    parameters[1].reserve(4);
    parameters[2].reserve(4);
}

void ParserSubProgram::AddNamedIndex(int32_t index, const char* name) {
    namedIndices.emplace_back(std::string(name ? name : ""), index);
}

}  // namespace Tintwork
