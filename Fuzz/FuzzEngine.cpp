#include "Fuzz/FuzzEngine.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

#include "Classes/EngineModules.h"
#include "Platform/Host/HostSystem.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

int DropOutput(int, const char*, va_list) { return 0; }

std::string MakeScratchFolder() {
    const char* base = std::getenv("ORVAN_TEST_TMP");
    std::filesystem::path root = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "orvan-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder under " + root.string());
    return pattern;
}

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(GetFuzzScratchFolder(), ignored);
}

}  // namespace

const std::string& GetFuzzScratchFolder() {
    // Never destroyed: the exit handler that removes the folder needs it.
    static const std::string* const folder = [] {
        auto* made = new std::string(MakeScratchFolder());
        std::atexit(&RemoveScratchFolder);
        return made;
    }();
    return *folder;
}

void EnsureFuzzEngine() {
    static const bool started = [] {
        host::SetHomeFolder(GetFuzzScratchFolder() + "/home");
        SetCacheTimeOverride(kFuzzCacheTime);
        SetLogOutputCallback(&DropOutput);
        RegisterEngineModules(GetModuleRegistry());
        if (!InitializeEngineRuntime()) return false;
        InitPersistentManager();
        return StartScriptRuntimeRegistration() && InitializeEngine() && InitializeEngineGraphics();
    }();
    if (!started) {
        std::fprintf(stderr, "fuzz: the engine did not start\n");
        std::abort();
    }
}

void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::vector<uint8_t> ReadFuzzFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DestroyLoadedObjects(const std::vector<int>& instanceIDs) {
    for (int id : instanceIDs)
        if (Object* object = Object::FindLoadedObject(id)) DestroySingleObject(object);
}
