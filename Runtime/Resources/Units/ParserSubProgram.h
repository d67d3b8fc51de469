#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tintwork {

// One GPU sub-program variant while shader text is parsed: its source, the
// channel bindings, the keywords it was compiled for and the parameters the
// grammar collected.
struct ParserSubProgram {
    struct ParameterEntry {
        std::string name;
        std::vector<int32_t> values;
    };
    struct ConstantBuffer {
        std::string name;
        std::vector<ParameterEntry> first;
        std::vector<ParameterEntry> second;
        int32_t size = 0;
    };
    static constexpr int kChannelSlots = 29;

    ParserSubProgram();

    // The integer is the grammar's number truncated toward zero.
    void AddNamedIndex(int32_t index, const char* name);

    std::string programText;
    // 29 slots of -1 (unbound), then two words of 0; copied as 31 words.
    int32_t channels[kChannelSlots + 2];
    uint64_t keywordMask = 0;
    std::vector<ParameterEntry> parameters[3];
    std::vector<std::pair<std::string, int32_t>> namedIndices;
    std::vector<ConstantBuffer> constantBuffers;
    std::vector<std::pair<std::string, int32_t>> bindPoints;
};

}  // namespace Tintwork
