#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Host/HostSystem.h"

namespace hosttest {

// A fresh folder under $ORVAN_TEST_TMP (else /tmp), removed afterwards. The
// prefix tells which binary left a folder behind after a crash.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "host") {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        std::string root = base && *base ? base : "/tmp";
        std::error_code ignored;
        std::filesystem::create_directories(root, ignored);
        std::string pattern = root + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    const std::string& path() const { return m_Path; }
    std::string file(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// Makes the missing folders of the path first.
inline void WriteText(const std::string& path, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A binary property list of one dictionary entry whose key (or value) is a
// UTF-16 string holding a NUL character: "a\0b" -> "Val" (or "Key" -> "a\0b").
inline std::string BinaryPropertyListWithNul(bool inKey) {
    const std::string utf16("\x63\x00\x61\x00\x00\x00\x62", 7);  // three UTF-16 units
    std::string bytes = "bplist00";
    bytes += std::string("\xD1\x01\x02", 3);  // a dictionary: key object 1, value object 2
    const size_t second = bytes.size() + (inKey ? utf16.size() : 4);
    bytes += inKey ? utf16 + "\x53Val" : "\x53Key" + utf16;
    const size_t table = bytes.size();
    bytes += char(8);
    bytes += char(11);
    bytes += char(second);
    std::string trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // object reference size
    trailer[15] = 3;  // objects
    trailer[31] = char(table);
    return bytes + trailer;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

inline std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

// Points the host's home and bundle at folders for the test's life.
class SandboxScope {
public:
    SandboxScope(const std::string& home, const std::string& bundle)
        : m_OldHome(host::GetHomeFolder()), m_OldBundle(host::GetBundleFolder()) {
        host::SetHomeFolder(home);
        host::SetBundleFolder(bundle);
        host::EnsureSandboxFolders();
    }
    ~SandboxScope() {
        host::SetHomeFolder(m_OldHome);
        host::SetBundleFolder(m_OldBundle);
    }

private:
    std::string m_OldHome;
    std::string m_OldBundle;
};

}  // namespace hosttest
