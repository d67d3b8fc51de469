#pragma once
#include <stdexcept>
#include <string>

// A fault in the data sources: where it is (source file and line, 0 when the
// fault is not tied to a line) and what is wrong. Raised as soon as it is
// found; the builder then stops and writes nothing.
class BuildError : public std::runtime_error {
public:
    BuildError(std::string file, int line, const std::string& message)
        : std::runtime_error(Describe(file, line, message)), m_File(std::move(file)), m_Line(line) {}

    const std::string& GetFile() const { return m_File; }
    int GetLine() const { return m_Line; }

private:
    static std::string Describe(const std::string& file, int line, const std::string& message) {
        if (file.empty()) return message;
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }

    std::string m_File;
    int m_Line;
};
