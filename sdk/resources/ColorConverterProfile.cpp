/*
 * Builds colour profiles from a memory block, a shared store or a file. Each way ends in a profile
 * holding a store; the profile's bytes are not examined here, so a wrong one shows up when a
 * converter opens it.
 */
#include "resources/ColorConverter.h"

#include "core/File.h"

#include <windows.h>

#include <icm.h>

#include <string>

using Qvist::BackingStore;
using Qvist::SmartPtr;

const char* const ColorConverterProfile::PROFILE_sRGB = "srgbcolorspaceprofile.icm";
const char* const ColorConverterProfile::PROFILE_sRGB_Windows = "sRGB Color Space Profile.icm";
const char* const ColorConverterProfile::PROFILE_SWOP = "rwsop.icm";

namespace {

// The system colour folder, empty when the system cannot name it.
std::string colourDirectory() {
    DWORD size = 0;
    // The first call has no buffer and serves to learn the size; the second fills the string.
    GetColorDirectoryA(nullptr, nullptr, &size);
    std::string folder(size, '\0');
    if (!size || !GetColorDirectoryA(nullptr, folder.data(), &size))
        return {};
    // Cuts at the first terminator, as a null left inside the string would end up in the middle of
    // the joined path.
    folder.resize(folder.find('\0') == std::string::npos ? folder.size() : folder.find('\0'));
    return folder;
}

} // namespace

SmartPtr<ColorConverterProfile> ColorConverterProfile::createFromMem(ColorConvert_ColorSpace space,
                                                                     void** data, size_t size) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    // With size 0 the block is not touched, and the profile gets an empty store.
    if (size)
        store->write(static_cast<const char*>(*data), size);
    return new ColorConverterProfile(space, store);
}

SmartPtr<ColorConverterProfile> ColorConverterProfile::createFromSharedMem(ColorConvert_ColorSpace space,
                                                                           SmartPtr<BackingStore> store) {
    if (store)
        store->seekStart(0);
    return new ColorConverterProfile(space, std::move(store));
}

SmartPtr<ColorConverterProfile> ColorConverterProfile::createFromFile(ColorConvert_ColorSpace space,
                                                                      char* name) {
    if (!name)
        return nullptr;
    // The path grows with the folder's name, however long.
    const std::string path = colourDirectory() + "\\" + name;
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    if (!store->load(Qvist::File(path))) {
        // Drops whatever the failed load may have left before the plain name is tried.
        store->clear();
        if (!store->load(Qvist::File(std::string(name))))
            return nullptr;
    }
    store->seekStart(0);
    return new ColorConverterProfile(space, store);
}
