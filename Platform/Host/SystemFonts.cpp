#include "Platform/Host/SystemFonts.h"

namespace {

struct FolderList {
    std::vector<std::string> folders;
    std::vector<const char*> pointers{nullptr};
};

FolderList& GetFolderList() {
    static FolderList list;
    return list;
}

const char* const kFallbackFontNames[] = {
    "Hiragino Kaku Gothic ProN", "Heiti TC",    "Heiti SC",     "PingFang TC", "PingFang SC", "AppleSDGothic Neo",
    ".Sukhumvit Set UI",         "AppleGothic", "Noto Sans Yi", "Helvetica",   ".LastResort", nullptr};

}  // namespace

const char* const* GetFontFolders() { return GetFolderList().pointers.data(); }

void SetFontFoldersForTesting(const std::vector<std::string>& folders) {
    FolderList& list = GetFolderList();
    list.folders = folders;
    list.pointers.clear();
    for (const std::string& folder : list.folders) list.pointers.push_back(folder.c_str());
    list.pointers.push_back(nullptr);
}

const char* const* GetPlatformFallbackFontNames() { return kFallbackFontNames; }

namespace {
SystemFontFaceFiller s_Filler = nullptr;
}

void SetSystemFontFaceFiller(SystemFontFaceFiller filler) { s_Filler = filler; }

void FillSystemFontFaceTable(SystemFontFaceTable& table) {
    if (s_Filler && table.empty()) s_Filler(table);
}
