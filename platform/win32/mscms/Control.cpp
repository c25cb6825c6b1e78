// Test control of the colour-system stand-in, and the profiles it makes with the colour engine.
#include "ColourState.h"

#include "qvplatform/ColourSystem.h"
#include "qvplatform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace QvMscms {
namespace {

constexpr const wchar_t* kSrgbName = L"sRGB Color Space Profile.icm";

// Creates every parent in turn, then the path itself: "/a/b/c" makes "/a", "/a/b" and "/a/b/c".
// The search starts at 1 so that the leading slash does not give an empty name. Results are
// ignored, since a folder that already exists is the usual case.
void makeFolders(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        ::mkdir(path.substr(0, at).c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
}

// Takes over the profile and closes it whether or not saving worked, so callers can pass a freshly
// created one straight in. A null profile or a failed save gives an empty vector.
std::vector<uint8_t> saved(cmsHPROFILE profile) {
    std::vector<uint8_t> bytes;
    cmsUInt32Number size = 0;
    // With no buffer the engine only reports the size it needs; the second call writes the bytes.
    if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size) {
        bytes.resize(size);
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    if (profile)
        cmsCloseProfile(profile);
    return bytes;
}

// Device to lightness: darker as the channels fill, as ink on paper.
cmsInt32Number deviceToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    int channels = *static_cast<int*>(cargo);
    double sum = 0;
    for (int i = 0; i < channels; ++i)
        sum += in[i] / 65535.0;
    // The mean fill sets the lightness: four channels with one full and three empty give a sum of
    // 1 and so L = 75. The a and b parts stay 0, a neutral grey.
    cmsCIELab lab{100.0 * (1.0 - sum / channels), 0, 0};
    cmsFloat2LabEncoded(out, &lab);
    return TRUE;
}

// Lightness to device: every channel filled by the darkness.
cmsInt32Number labToDevice(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    int channels = *static_cast<int*>(cargo);
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    double dark = 1.0 - std::clamp(lab.L / 100.0, 0.0, 1.0);
    // The 0.5 rounds to the nearest step, and the clamp above keeps the result within 16 bits: a
    // darkness of 1 gives 65535.5, cut to 65535, and 0.75 gives 49151.
    for (int i = 0; i < channels; ++i)
        out[i] = static_cast<cmsUInt16Number>(dark * 65535.0 + 0.5);
    return TRUE;
}

// Builds a sampled table from `inputs` to `outputs` channels, or gives null with everything freed.
// The sampler gets the address of the local `channels`, which is enough because it runs only
// during the sampling call.
cmsPipeline* clutPipeline(int inputs, int outputs, cmsSAMPLER16 sampler, int channels) {
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, static_cast<cmsUInt32Number>(inputs),
                                             static_cast<cmsUInt32Number>(outputs));
    // The table has grid points to the power of inputs, so the grid gets coarser above four: 9^4
    // and 3^8 are both 6561 nodes, while 9^8 would be about 43 million.
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, inputs > 4 ? 3 : 9, static_cast<cmsUInt32Number>(inputs),
                                            static_cast<cmsUInt32Number>(outputs), nullptr);
    // Identity curves around the table: the stored form of a table is curves, table, curves.
    cmsStage* before = cmsStageAllocToneCurves(nullptr, static_cast<cmsUInt32Number>(inputs), nullptr);
    cmsStage* after = cmsStageAllocToneCurves(nullptr, static_cast<cmsUInt32Number>(outputs), nullptr);
    bool ok = pipeline && clut && before && after && cmsStageSampleCLut16bit(clut, sampler, &channels, 0) &&
              cmsPipelineInsertStage(pipeline, cmsAT_END, before);
    // An inserted stage belongs to the pipeline. Its pointer is cleared so that the clean-up loop
    // frees only the stages that were never inserted, and none twice.
    if (ok)
        before = nullptr;
    ok = ok && cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    if (ok)
        clut = nullptr;
    ok = ok && cmsPipelineInsertStage(pipeline, cmsAT_END, after);
    if (ok)
        after = nullptr;
    for (cmsStage* left : {before, clut, after})
        if (left)
            cmsStageFree(left);
    // Freeing the pipeline also frees the stages already in it, so this completes the clean-up
    // after a partial build.
    if (!ok && pipeline) {
        cmsPipelineFree(pipeline);
        pipeline = nullptr;
    }
    return pipeline;
}

// Makes an output profile with one table in each direction between the device space and Lab. The
// caller closes it; null means that some step failed.
cmsHPROFILE tableProfile(cmsColorSpaceSignature space) {
    int channels = static_cast<int>(cmsChannelsOf(space));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    if (!profile)
        return nullptr;
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, cmsSigLabData);
    // The last argument is the device channel count in both calls, since each sampler needs that
    // number whichever side of the table the device is on.
    cmsPipeline* toLab = clutPipeline(channels, 3, deviceToLab, channels);
    cmsPipeline* fromLab = clutPipeline(3, channels, labToDevice, channels);
    bool ok = toLab && fromLab && cmsWriteTag(profile, cmsSigAToB0Tag, toLab) &&
              cmsWriteTag(profile, cmsSigBToA0Tag, fromLab) &&
              cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // The engine stores its own copy of a written tag, so both pipelines are still owned here and
    // are freed on success and failure alike.
    if (toLab)
        cmsPipelineFree(toLab);
    if (fromLab)
        cmsPipelineFree(fromLab);
    if (!ok) {
        cmsCloseProfile(profile);
        return nullptr;
    }
    return profile;
}

} // namespace

// Asking for the path can itself create the folder and the profile, through colourFolder.
std::wstring srgbPath() {
    return colourFolder() + L"\\" + kSrgbName;
}

// The folder is spelt out here because colourFolder calls this function when the folder is
// missing; asking it for the path before the folder exists would recurse without end.
void writeSrgbProfile() {
    std::wstring folder = L"C:\\Windows\\System32\\spool\\drivers\\color";
    makeFolders(QvPlatform::Paths::toHost(folder));
    std::vector<uint8_t> bytes = QvPlatform::ColourSystem::makeProfile(SPACE_RGB);
    std::string path = QvPlatform::Paths::toHost(folder + L"\\" + kSrgbName);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace QvMscms

namespace QvPlatform::ColourSystem {

using QvMscms::State;

// The lock is a plain mutex, so neither this nor the other functions here that take it may be
// called by code already holding it.
std::wstring colourDirectory() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    return QvMscms::colourFolder();
}

std::wstring srgbProfilePath() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    return QvMscms::srgbPath();
}

void installSrgbProfile() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    QvMscms::writeSrgbProfile();
}

// Only the file goes. colourFolder looks for the folder alone, so the profile stays away until it
// is installed again or the folder itself disappears.
void removeSrgbProfile() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    ::unlink(QvPlatform::Paths::toHost(QvMscms::srgbPath()).c_str());
}

// The exported functions ask State::injected under their own names, such as "OpenColorProfileW";
// CloseColorProfile and DeleteColorTransform do not ask.
void failCall(const std::string& function, uint32_t error, int count) {
    std::lock_guard<std::mutex> guard(State::get().lock);
    State::get().failCall(function, error, count);
}

void clearFailures() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    State::get().clearFailures();
}

int openProfiles() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    return State::get().profileCount();
}

int openTransforms() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    return State::get().transformCount();
}

// TranslateColors counts without taking this lock, so a figure read while other threads translate
// may already be behind.
long translatedColours() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    return State::get().translatedColours();
}

void resetTranslatedColours() {
    std::lock_guard<std::mutex> guard(State::get().lock);
    State::get().resetTranslatedColours();
}

// Takes no lock, which lets writeSrgbProfile call it while its own caller holds the mutex. An
// empty result means that the engine could not make or save the profile.
std::vector<uint8_t> makeProfile(uint32_t colourSpace) {
    switch (colourSpace) {
    case SPACE_RGB:
        return QvMscms::saved(cmsCreate_sRGBProfile());
    case SPACE_GRAY: {
        cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
        std::vector<uint8_t> bytes = QvMscms::saved(cmsCreateGrayProfile(cmsD50_xyY(), gamma));
        // The curve remains this function's to free, and that happens only after the profile has
        // been built and saved.
        cmsFreeToneCurve(gamma);
        return bytes;
    }
    case SPACE_Lab:
        return QvMscms::saved(cmsCreateLab4Profile(nullptr));
    case SPACE_XYZ:
        return QvMscms::saved(cmsCreateXYZProfile());
    // The system's colour space codes and the engine's signatures are the same four-character
    // numbers, so a cast is enough.
    default:
        return QvMscms::saved(QvMscms::tableProfile(static_cast<cmsColorSpaceSignature>(colourSpace)));
    }
}

} // namespace QvPlatform::ColourSystem
