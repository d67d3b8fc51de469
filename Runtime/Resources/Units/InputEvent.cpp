#include "Runtime/Resources/Units/InputEvent.h"

#include <cstring>

namespace Orvan {

namespace {

char* CopyName(const char* name) {
    if (!name) return nullptr;
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}

}  // namespace

InputEvent::InputEvent()
    : type(kIgnoreType),
      mousePosition{0.0f, 0.0f},
      delta{0.0f, 0.0f},
      button(0),
      modifiers(0),
      pressure(0.0f),
      clickCount(0),
      character(0),
      keyCode(0),
      commandName(nullptr) {}

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type),
      mousePosition{other.mousePosition[0], other.mousePosition[1]},
      delta{other.delta[0], other.delta[1]},
      button(other.button),
      modifiers(other.modifiers),
      pressure(other.pressure),
      clickCount(other.clickCount),
      character(other.character),
      keyCode(other.keyCode),
      commandName(CopyName(other.commandName)) {}

InputEvent& InputEvent::operator=(const InputEvent& other) {
    if (this == &other) return *this;
    type = other.type;
    mousePosition[0] = other.mousePosition[0];
    mousePosition[1] = other.mousePosition[1];
    delta[0] = other.delta[0];
    delta[1] = other.delta[1];
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    delete[] commandName;
    commandName = nullptr;
    commandName = CopyName(other.commandName);
    return *this;
}

InputEvent::~InputEvent() { delete[] commandName; }

}  // namespace Orvan
