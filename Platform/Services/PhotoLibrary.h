#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

// What the player allowed the application to do with his photos.
enum class PhotoAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The platform's photo library over the device's saved-photos album (the
// host's, whose access the options and the input script set and whose
// pictures are written as files): its authorisation, the album, and the
// enumeration of its groups through which an application asks for access.
// Main thread.
class PhotoLibrary {
public:
    struct SavedImage {
        int width = 0;
        int height = 0;
    };

    static PhotoLibrary& shared();

    // --- What a test scripts ---
    // Old systems have no status query.
    bool offersStatusQuery = true;
    // What an enumeration gives: each group's picture count, or the error
    // code that fails it.
    std::vector<long> groupCounts;
    std::optional<long> enumerationError;

    // --- The library's calls ---
    // The album's access, the device's.
    PhotoAuthorization status() const;
    void setStatus(PhotoAuthorization status);
    // Enumerates the saved-photos group: each group's count, or the
    // failure; an undetermined access puts the system's question first.
    void enumerateSavedPhotosGroup(std::function<void(long count)> group, std::function<void(long code)> failure);
    // The encoded picture (its size decoded) into the album under its name;
    // false when the album refuses it.
    bool writeImageToSavedPhotosAlbum(SavedImage image, const uint8_t* bytes, size_t length, const std::string& name);

    // --- What it saw ---
    int enumerations() const { return m_Enumerations; }
    const std::vector<SavedImage>& saved() const { return m_Saved; }
    // Empties what it saw; the album's access and files are the device's.
    void reset();

private:
    int m_Enumerations = 0;
    std::vector<SavedImage> m_Saved;
};

}  // namespace services
