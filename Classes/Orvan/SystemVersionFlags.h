#pragma once
#include <string>

// Whether the running system version is at least each version other Parts
// test, set once by the entry point. The three older flags are set without
// a comparison: every supported system is newer.
struct SystemVersionFlags {
    bool olderVersions[3] = {};
    bool atLeast6_0 = false;
    bool atLeast7_0 = false;
    bool atLeast8_0 = false;
    bool atLeast8_1 = false;
    bool atLeast8_2 = false;
    bool atLeast9_0 = false;
};

const SystemVersionFlags& GetSystemVersionFlags();
// Compares the version numerically with each threshold ("9.0" is not below "8.2").
void InitSystemVersionFlags(const std::string& systemVersion);
