#include "Runtime/Camera/Lighting/LensFlares.h"

#include <map>

#include "Runtime/Core/Memory/STLAllocator.h"

namespace {

using FlareMap = std::map<int, LensFlareRecord, std::less<int>, STLAllocator<std::pair<const int, LensFlareRecord>, kMemRenderer>>;

FlareMap& GetFlares() {
    static FlareMap flares;
    return flares;
}

int s_NextFlare = 0;

}  // namespace

int AddLensFlare() {
    const int handle = s_NextFlare++;
    GetFlares()[handle] = LensFlareRecord();
    return handle;
}

void UpdateLensFlare(int handle, const LensFlareRecord& record) {
    auto it = GetFlares().find(handle);
    if (it != GetFlares().end()) it->second = record;
}

void DeleteLensFlare(int handle) { GetFlares().erase(handle); }

const LensFlareRecord* FindLensFlare(int handle) {
    auto it = GetFlares().find(handle);
    return it == GetFlares().end() ? nullptr : &it->second;
}

int GetLensFlareCount() { return int(GetFlares().size()); }

int AddHalo() { return 0; }
