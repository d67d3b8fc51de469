#include "Runtime/Player/InputEventQueue.h"

InputEventQueue& GetInputEventQueue() {
    static InputEventQueue queue;
    return queue;
}
