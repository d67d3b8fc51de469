#pragma once
#include <string>

namespace FMOD {

// The WAV writer output: 16-bit PCM stereo at 44,100 Hz, written as mixed.
class WavOutput {
public:
    ~WavOutput();
    bool open(const std::string& path);
    void write(const float* stereo, unsigned frames);
    void close();

private:
    void* m_File = nullptr;
};

}  // namespace FMOD
