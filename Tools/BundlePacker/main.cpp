// orvan-bundlepacker --out FILE [--raw] [--version N] NAME=PATH...
// Packs the files (each opened by the engine under NAME) into one web stream
// and prints the CRC-32 a download of it is checked against.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/BundlePacker/BundlePacker.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: orvan-bundlepacker --out FILE [--raw] [--version N] NAME=PATH...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bundlepacker::PackOptions options;
    std::string outPath;
    std::vector<bundlepacker::BundleFile> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outPath = argv[++i];
        } else if (arg == "--raw") {
            options.compressed = false;
        } else if (arg == "--version" && i + 1 < argc) {
            options.streamVersion = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else {
            const size_t equals = arg.find('=');
            if (equals == std::string::npos || equals == 0) return Usage();
            std::ifstream in(arg.substr(equals + 1), std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", arg.substr(equals + 1).c_str());
                return 1;
            }
            bundlepacker::BundleFile file;
            file.name = arg.substr(0, equals);
            file.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            files.push_back(std::move(file));
        }
    }
    if (outPath.empty() || files.empty()) return Usage();
    bundlepacker::PackResult result;
    if (!bundlepacker::PackToFile(files, options, outPath, result)) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    std::printf("crc %08x\n", result.crc);
    return 0;
}
