#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The device's saved-photos album: its access for the application, given
// by --photo-access (authorised by default) and changed by the input
// script's "photo-access N" (the player answering the system's question),
// and the pictures saved into it, each written to the album's folder as
// "IMG_0001.png" (or ".jpg"), numbered from 1. A picture of the name that
// --photo-refuse gives is refused, as a full album refuses it. Main thread.
class PhotoLibrary {
public:
    static constexpr int kNotDetermined = 0;
    static constexpr int kRestricted = 1;
    static constexpr int kDenied = 2;
    static constexpr int kAuthorized = 3;

    static PhotoLibrary& shared();

    int authorizationStatus() const { return m_Status; }
    // 0 to 3; another value is refused (false).
    bool setAuthorizationStatus(int status);
    // The system's question put to the player; the answer comes from the script.
    void requestAccess() { ++m_Requests; }
    int accessRequests() const { return m_Requests; }

    void setAlbumFolder(std::string folder) { m_Folder = std::move(folder); }
    const std::string& albumFolder() const { return m_Folder; }
    // The bytes of a PNG or JPEG file as the album's next picture; false for
    // other bytes, the refused name, without a folder or when the file
    // cannot be written.
    bool saveImage(const uint8_t* bytes, size_t length, const std::string& name, std::string* savedPath = nullptr);
    void setRefusedName(std::string name) { m_Refused = std::move(name); }
    const std::vector<std::string>& savedPaths() const { return m_Saved; }

    void reset();

private:
    int m_Status = kAuthorized;
    int m_Requests = 0;
    std::string m_Folder;
    std::string m_Refused;
    std::vector<std::string> m_Saved;
};

}  // namespace host
