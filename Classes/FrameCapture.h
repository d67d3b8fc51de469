#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace metal {
class Texture;
}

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
    // A Metal display has no GL present: its drawable's texture is written
    // when the drawable is handed to the frame's command buffer.
    bool CaptureTexture(const metal::Texture& texture);
    uint64_t GetWrittenCount() const { return m_Written; }
    const std::string& GetLastError() const { return m_Error; }

private:
    std::string m_Folder;
    bool m_Started = false;
    int m_Frame = 0;
    uint64_t m_Written = 0;
    std::string m_Error;
    // The read-back buffer, kept from frame to frame.
    std::vector<uint8_t> m_Pixels;
};

// One captured frame: the renderbuffer read back, bottom row first, into
// `pixels` (reused: a buffer of the frame's size is neither cleared nor
// reallocated) and written to `path` by the fast PNG encoder. Needs the
// renderbuffer's context current. False with the reason.
bool CaptureRenderbufferToPNG(unsigned renderbuffer, int width, int height, const std::string& path,
                              std::vector<uint8_t>& pixels, std::string* error);
