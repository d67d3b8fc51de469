#include "Classes/Orvan/SystemVersionFlags.h"

#include "Platform/Host/Device.h"

namespace {
SystemVersionFlags s_Flags;
}

const SystemVersionFlags& GetSystemVersionFlags() { return s_Flags; }

void InitSystemVersionFlags(const std::string& systemVersion) {
    for (bool& flag : s_Flags.olderVersions) flag = true;
    auto atLeast = [&](const char* v) { return host::CompareNumericVersions(systemVersion, v) >= 0; };
    s_Flags.atLeast6_0 = atLeast("6.0");
    s_Flags.atLeast7_0 = atLeast("7.0");
    s_Flags.atLeast8_0 = atLeast("8.0");
    s_Flags.atLeast8_1 = atLeast("8.1");
    s_Flags.atLeast8_2 = atLeast("8.2");
    s_Flags.atLeast9_0 = atLeast("9.0");
}
