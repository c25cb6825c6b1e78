// Transforms over a chain of profiles, and colours translated through them.
#include "ColourState.h"

using namespace QvMscms;

namespace {

struct Layout {
    int channels;
    int bytesPerChannel;
};

// How a COLOR record holds a colour of each type: 16-bit channels up to four, bytes above.
std::optional<Layout> layoutOf(COLORTYPE type) {
    switch (type) {
    case COLOR_GRAY:
        return Layout{1, 2};
    case COLOR_RGB:
    case COLOR_XYZ:
    case COLOR_Yxy:
    case COLOR_Lab:
    case COLOR_3_CHANNEL:
        return Layout{3, 2};
    case COLOR_CMYK:
        return Layout{4, 2};
    case COLOR_5_CHANNEL:
    case COLOR_6_CHANNEL:
    case COLOR_7_CHANNEL:
    case COLOR_8_CHANNEL:
        return Layout{type - COLOR_5_CHANNEL + 5, 1};
    default:
        return std::nullopt;
    }
}

// The engine's pixel format for a layout: channels in the record's order, no colour-space check.
cmsUInt32Number formatOf(const Layout& layout) {
    return COLORSPACE_SH(PT_ANY) | CHANNELS_SH(layout.channels) | BYTES_SH(layout.bytesPerChannel);
}

int channelsOf(cmsHPROFILE profile) {
    return static_cast<int>(cmsChannelsOf(cmsGetColorSpace(profile)));
}

cmsHTRANSFORM makeEngineTransform(const Transform& t, cmsUInt32Number inFormat, cmsUInt32Number outFormat) {
    std::vector<cmsHPROFILE> chain;
    for (auto& p : t.profiles)
        chain.push_back(p->engine());
    return cmsCreateMultiprofileTransform(chain.data(), static_cast<cmsUInt32Number>(chain.size()), inFormat,
                                          outFormat, t.intent, t.flags);
}

// The natural layout of a profile's colour space, for the check that a chain can be built.
Layout naturalLayout(cmsHPROFILE profile) {
    return Layout{channelsOf(profile), 2};
}

} // namespace

extern "C" HTRANSFORM WINAPI CreateMultiProfileTransform(PHPROFILE pahProfiles, DWORD nProfiles,
                                                         PDWORD padwIntent, DWORD nIntents, DWORD dwFlags,
                                                         DWORD) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (auto error = state.injected("CreateMultiProfileTransform"))
        return fail<HTRANSFORM>(*error, nullptr);
    if (!pahProfiles || nProfiles == 0 || !padwIntent || nIntents == 0 ||
        padwIntent[0] > INTENT_ABSOLUTE_COLORIMETRIC)
        return fail<HTRANSFORM>(ERROR_INVALID_PARAMETER, nullptr);
    auto transform = std::make_shared<Transform>();
    for (DWORD i = 0; i < nProfiles; ++i) {
        std::shared_ptr<Profile> profile = state.profile(pahProfiles[i]);
        if (!profile)
            return fail<HTRANSFORM>(ERROR_INVALID_HANDLE, nullptr);
        transform->profiles.push_back(std::move(profile));
    }
    transform->intent = padwIntent[0];
    transform->flags = (dwFlags & BEST_MODE) == BEST_MODE ? cmsFLAGS_HIGHRESPRECALC : 0;
    // A chain the engine cannot join (profiles that do not fit together) is refused here, as
    // the system refuses it, not at the first translation.
    cmsHTRANSFORM probe =
        makeEngineTransform(*transform, formatOf(naturalLayout(transform->profiles.front()->engine())),
                            formatOf(naturalLayout(transform->profiles.back()->engine())));
    if (!probe)
        return fail<HTRANSFORM>(ERROR_INVALID_TRANSFORM, nullptr);
    cmsDeleteTransform(probe);
    transform->inChannels = channelsOf(transform->profiles.front()->engine());
    transform->outChannels = channelsOf(transform->profiles.back()->engine());
    return state.addTransform(std::move(transform));
}

extern "C" BOOL WINAPI DeleteColorTransform(HTRANSFORM hxform) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.removeTransform(hxform) ? TRUE : fail<BOOL>(ERROR_INVALID_HANDLE, FALSE);
}

extern "C" BOOL WINAPI TranslateColors(HTRANSFORM hColorTransform, PCOLOR paInputColors, DWORD nColors,
                                       COLORTYPE ctInput, PCOLOR paOutputColors, COLORTYPE ctOutput) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (auto error = state.injected("TranslateColors"))
        return fail<BOOL>(*error, FALSE);
    Transform* transform = state.transform(hColorTransform);
    if (!transform)
        return fail<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    auto in = layoutOf(ctInput);
    auto out = layoutOf(ctOutput);
    if (!paInputColors || !paOutputColors || !in || !out)
        return fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    // The colour types must carry as many channels as the first and last profiles' spaces.
    if (in->channels != transform->inChannels || out->channels != transform->outChannels)
        return fail<BOOL>(ERROR_INVALID_COLORSPACE, FALSE);
    const std::pair<int, int> types{ctInput, ctOutput};
    if (transform->lastTypes != types || !transform->lastEngine) {
        cmsHTRANSFORM& engine = transform->byTypes[types];
        if (!engine)
            engine = makeEngineTransform(*transform, formatOf(*in), formatOf(*out));
        if (!engine)
            return fail<BOOL>(ERROR_INVALID_TRANSFORM, FALSE);
        transform->lastTypes = types;
        transform->lastEngine = engine;
    }
    cmsHTRANSFORM engine = transform->lastEngine;
    state.translatedColours += nColors;
    for (DWORD i = 0; i < nColors; ++i) {
        COLOR result{};
        cmsDoTransform(engine, &paInputColors[i], &result, 1);
        paOutputColors[i] = result;
    }
    return TRUE;
}
