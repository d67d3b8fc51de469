// orvan-fuzz-seeds FOLDER: writes each fuzz target's seeds to
// FOLDER/<target>/seed-<n>, replacing what was there.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvan-fuzz-seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const FuzzTarget& target : GetFuzzTargets()) {
        const std::filesystem::path folder = root / target.name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        int n = 0;
        for (const FuzzBytes& seed : target.seeds()) {
            const std::string path = (folder / ("seed-" + std::to_string(++n))).string();
            WriteFuzzFile(path, seed.data(), seed.size());
        }
        std::printf("orvan-fuzz-seeds: %d seeds for %s\n", n, target.name);
    }
    return 0;
}
