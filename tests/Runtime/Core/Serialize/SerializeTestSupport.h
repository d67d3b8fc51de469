#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"

namespace SerializeTest {

// Collects the errors the engine log dispatches while it lives.
class ErrorCapture {
public:
    ErrorCapture() : m_Previous(GetLogEntryCallback()) {
        Entries().clear();
        SetLogEntryCallback(&Record);
    }
    ~ErrorCapture() { SetLogEntryCallback(m_Previous); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // Error messages containing `needle` (each counted once).
    int Count(const std::string& needle) const {
        int n = 0;
        for (const std::string& entry : Entries())
            if (entry.find(needle) != std::string::npos) ++n;
        return n;
    }

private:
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
    static void Record(const char* fullText, int, const char*, int, int mode, int, int) {
        if (mode & kLogError) Entries().push_back(fullText);
    }
    LogEntryCallback m_Previous;
};

inline std::vector<uint8_t> BytesOf(const DynamicArray<uint8_t>& array) {
    return std::vector<uint8_t>(array.begin(), array.end());
}

inline DynamicArray<uint8_t> ArrayOf(const std::vector<uint8_t>& bytes) {
    DynamicArray<uint8_t> array;
    for (uint8_t b : bytes) array.push_back(b);
    return array;
}

// Writes `value` as the field "v" of an object and returns the bytes.
template <class T>
std::vector<uint8_t> WriteField(T& value, int options = 0) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(options);
    transfer.GetCachedWriter().InitWrite(sink);
    transfer.Transfer(value, "v");
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return BytesOf(buffer);
}

// Reads the field "v" from `bytes`; returns the reader's final position.
template <class T>
size_t ReadField(const std::vector<uint8_t>& bytes, T& value, int options = 0) {
    DynamicArray<uint8_t> buffer = ArrayOf(bytes);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(options);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    transfer.Transfer(value, "v");
    return transfer.GetCachedReader().End();
}

inline std::vector<uint8_t> Int32LE(int32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    return std::vector<uint8_t>(b, b + 4);
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A scratch file under the test folder (or /tmp), removed with the object.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& contents) {
        const char* dir = std::getenv("ORVAN_TEST_TMP");
        std::string folder = dir && *dir ? dir : "/tmp";
        std::string mkdir = folder;
        ::mkdir(mkdir.c_str(), 0755);
        std::string pattern = folder + "/serialize-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = ::mkstemp(name.data());
        m_Path = name.data();
        if (fd >= 0) {
            size_t written = 0;
            while (written < contents.size()) {
                ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
                if (n <= 0) break;
                written += size_t(n);
            }
            ::close(fd);
        }
    }
    ~TempFile() { ::unlink(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

inline std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t((i * 7 + i / 251) & 0xFF);
    return bytes;
}

}  // namespace SerializeTest
