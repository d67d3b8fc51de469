#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Image.h"

namespace Game {

// The image "Game" ("Game.dll") with the game's script classes, their
// statics listed for ResetGameStatics as they are entered. Idempotent.
sr::Image* RegisterImage_Game();

// The data builder's way to the build hooks and checks the image registers
// (Game/Framework/DataBuildHooks.h).

// Runs the hook of the script instance's class (or of its nearest base) on
// it. False when the class has none; an exception the hook throws comes out.
bool RunDataBuildHook(System::Object* component, std::string& className);

// One object the checks see: its file's logical path, its local name, the
// line its entry starts on in the source, its script wrapper and, for a
// copy a prefab instance made, the prefab's logical path.
struct DataBuildCheckedObject {
    std::string file;
    std::string name;
    int line = 0;
    System::Object* wrapper = nullptr;
    std::string prefab;
};

// The first fault: the check's name, the file, object and source line the
// check gave (0: no line), and its message.
struct DataBuildCheckFault {
    std::string check, file, object;
    int line = 0;
    std::string message;
};

// Runs every registered check; false with the first fault found. An
// exception a check throws comes out.
bool RunDataBuildChecks(const std::vector<DataBuildCheckedObject>& objects, DataBuildCheckFault& fault);
// The same over a text file copied as it is (its path below the data
// folder and its text); the fault's line is the text's own.
bool RunDataBuildTextChecks(const std::string& file, const std::string& text, DataBuildCheckFault& fault);

// Runs the generator of that name over its source (its path below the data
// folder and its text): the raw files it writes (path below "Raw", text),
// or false with the first fault of the source. An exception it throws comes out.
bool RunDataBuildGenerator(const std::string& generator, const std::string& source, const std::string& text,
                           std::vector<std::pair<std::string, std::string>>& files, DataBuildCheckFault& fault);

}  // namespace Game
