#include "Runtime/Core/Serialize/SerializeFileAccess.h"

#include <cstdio>
#include <unistd.h>

bool SerializeFileOpenRead(SerializeFile& file, const char* path) {
    SerializeFileClose(file);
    file.handle = std::fopen(path, "rb");
    return file.handle != nullptr;
}

void SerializeFileClose(SerializeFile& file) {
    if (file.handle) std::fclose(static_cast<FILE*>(file.handle));
    file.handle = nullptr;
}

size_t SerializeFileReadAt(SerializeFile& file, uint64_t position, void* destination, size_t size) {
    FILE* f = static_cast<FILE*>(file.handle);
    if (!f || size == 0) return 0;
    if (fseeko(f, off_t(position), SEEK_SET) != 0) return 0;
    return std::fread(destination, 1, size, f);
}

uint64_t SerializeFileLength(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    uint64_t length = 0;
    if (fseeko(f, 0, SEEK_END) == 0) {
        off_t end = ftello(f);
        if (end > 0) length = uint64_t(end);
    }
    std::fclose(f);
    return length;
}

EngineString SerializeAbsolutePath(const char* path) {
    EngineString result(path ? path : "");
    if (!result.empty() && result[0] == '/') return result;
    char buffer[4096];
    if (!getcwd(buffer, sizeof(buffer))) return result;
    EngineString absolute(buffer);
    if (result.empty()) return absolute;
    if (absolute.empty() || absolute.back() != '/') absolute += '/';
    return absolute + result;
}
