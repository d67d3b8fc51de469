#include "Platform/Audio/WavOutput.h"

#include <sndfile.h>

namespace FMOD {

WavOutput::~WavOutput() { close(); }

bool WavOutput::open(const std::string& path) {
    close();
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    m_File = sf_open(path.c_str(), SFM_WRITE, &info);
    if (m_File) {
        sf_command(static_cast<SNDFILE*>(m_File), SFC_SET_CLIPPING, nullptr, SF_TRUE);
        // The header follows every write: a run that ends without closing
        // the kit still leaves a whole file.
        sf_command(static_cast<SNDFILE*>(m_File), SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    }
    return m_File != nullptr;
}

void WavOutput::write(const float* stereo, unsigned frames) {
    if (m_File)
        sf_writef_float(static_cast<SNDFILE*>(m_File), stereo, frames);
}

void WavOutput::close() {
    if (m_File)
        sf_close(static_cast<SNDFILE*>(m_File));
    m_File = nullptr;
}

}  // namespace FMOD
