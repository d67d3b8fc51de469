#pragma once

// The progress of a batch load, supplied by its caller. Each object the batch
// reads or skips takes one step.
struct LoadProgress {
    float* target = nullptr;  // receives the fraction done x scale; may be null
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;

    void Step() {
        done = done + 1.0f < total ? done + 1.0f : total;
        if (target) *target = total == 0.0f ? 1.0f : done * scale / total;
    }
};
