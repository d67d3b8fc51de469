#pragma once
#include <cstdint>

// Shader keywords: names interned to indices 0..63 and the process-wide set
// of enabled keywords as a 64-bit mask. The five light keywords are always
// the first five, in the order the lights index them. The shader system
// takes the table over when it lands; until then cameras, lights and render
// loops switch keywords here. Main thread only.
enum : int {
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    kMaxShaderKeywords = 64,
};

// The index of the name, created on first use; -1 (and nothing created) when
// all 64 are taken.
int CreateShaderKeyword(const char* name);
// Null for an index that names no keyword.
const char* GetShaderKeywordName(int index);

uint64_t GetGlobalShaderKeywords();
void SetGlobalShaderKeywords(uint64_t keywords);
// Indices outside 0..63 are ignored.
void EnableGlobalShaderKeyword(int index);
void DisableGlobalShaderKeyword(int index);
void SetGlobalShaderKeyword(int index, bool enabled);
bool IsGlobalShaderKeywordEnabled(int index);
