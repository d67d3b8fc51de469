#pragma once
#include <cstdint>
#include <string>

// Writes every presented drawable as <folder>/frame-%06d.png, numbered by
// the presented frame, from 1 (the display manager sets it before the
// displays present).
class FrameCapture {
public:
    FrameCapture();
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // Creates the folder and starts listening to presents.
    bool Start(const std::string& folder);
    void Stop();
    bool IsStarted() const { return m_Started; }

    void SetFrameNumber(int frame) { m_Frame = frame; }
    uint64_t GetWrittenCount() const { return m_Written; }
    const std::string& GetLastError() const { return m_Error; }

private:
    std::string m_Folder;
    bool m_Started = false;
    int m_Frame = 0;
    uint64_t m_Written = 0;
    std::string m_Error;
};
