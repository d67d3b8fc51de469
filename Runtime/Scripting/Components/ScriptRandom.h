#pragma once
#include <cstdint>

// The script random generator: one program-wide xorshift128 state, seeded
// once from the wall clock before any script runs. Draws are serialised by a
// lock (scripts also run on attached threads); one thread's sequence is the
// plain xorshift sequence.
struct ScriptRandomState {
    uint32_t x, y, z, w;
};

// One step: the new w.
uint32_t ScriptRandomStep(ScriptRandomState& state);
ScriptRandomState ScriptRandomSeedState(uint32_t seed);

uint32_t ScriptRandomNext();
// [0, 1], both ends included.
float ScriptRandomValue();
float ScriptRandomRange(float min, float max);
int32_t ScriptRandomRangeInt(int32_t min, int32_t max);
void ScriptRandomOnUnitSphere(float out[3]);

// Read and replace the program's state (tests, and a player given a fixed seed).
ScriptRandomState GetScriptRandomState();
void SetScriptRandomState(const ScriptRandomState& state);
