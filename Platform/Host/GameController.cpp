#include "Platform/Host/GameController.h"

namespace host {
namespace {

struct ControllerState {
    bool available = true;
    std::vector<std::unique_ptr<GameController>> controllers;
};

ControllerState& State() {
    static ControllerState state;
    return state;
}

const char* const kButtonNames[GameController::kButtonCount] = {
    "a", "b", "x", "y", "leftShoulder", "rightShoulder", "leftTrigger", "rightTrigger",
    "dpadUp", "dpadDown", "dpadLeft", "dpadRight"};
const char* const kAxisNames[GameController::kAxisCount] = {"leftX", "leftY", "rightX", "rightY"};

}  // namespace

void GameController::pressPause() {
    if (m_Pause) m_Pause(*this);
}

bool GameController::frameworkAvailable() { return State().available; }
void GameController::setFrameworkAvailableForTesting(bool available) { State().available = available; }

const std::vector<std::unique_ptr<GameController>>& GameController::controllers() { return State().controllers; }

GameController& GameController::connect(int number) {
    auto& list = State().controllers;
    if (number < 1) number = 1;
    while (int(list.size()) < number) list.push_back(std::make_unique<GameController>());
    return *list[size_t(number - 1)];
}

void GameController::disconnectAll() { State().controllers.clear(); }

int GameController::buttonForName(const std::string& name) {
    for (int i = 0; i < kButtonCount; ++i)
        if (name == kButtonNames[i]) return i;
    return -1;
}

int GameController::axisForName(const std::string& name) {
    for (int i = 0; i < kAxisCount; ++i)
        if (name == kAxisNames[i]) return i;
    return -1;
}

}  // namespace host
