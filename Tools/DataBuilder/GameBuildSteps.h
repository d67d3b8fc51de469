#pragma once
#include <string>
#include <vector>

namespace System {
class Object;
}

// The game image's build hooks and checks (Game/Framework/DataBuildHooks.h),
// run by the builder over the script side of what it built.

// Runs the hook of the script instance's class (or of its nearest base) on
// it. False when the class has none; an exception the hook throws comes out.
bool RunGameBuildHook(System::Object* instance, std::string& className);

// One object the game's checks see: its file's logical path, its local
// name and its script wrapper.
struct GameCheckedObject {
    std::string file;
    std::string name;
    System::Object* wrapper = nullptr;
};

struct GameCheckFault {
    std::string check, file, object, message;
};

// Runs every registered check; false with the first fault found. An
// exception a check throws comes out.
bool RunGameChecks(const std::vector<GameCheckedObject>& objects, GameCheckFault& fault);
