#include "Runtime/Player/InputEventQueue.h"

#include <memory>

namespace {
std::unique_ptr<InputEventQueue> s_Queue;
}

void CreateInputEventQueue() { s_Queue = std::make_unique<InputEventQueue>(); }
void DestroyInputEventQueue() { s_Queue.reset(); }

InputEventQueue& GetInputEventQueue() {
    if (!s_Queue) CreateInputEventQueue();
    return *s_Queue;
}
