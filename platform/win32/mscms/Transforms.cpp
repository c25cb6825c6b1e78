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

namespace {

// What a thread holds between its translations: the transform it translated through last,
// kept alive while the thread may still use it even when another thread deletes the handle
// meanwhile (it goes when the thread finds another one or ends), and the thread's count of
// colours, which the thread alone writes. The rest is touched only under the lock.
struct ThreadHold {
    ~ThreadHold() {
        if (!counting)
            return;
        State& state = State::get();
        std::lock_guard<std::mutex> guard(state.lock);
        state.removeCounter(&colours);
    }

    std::shared_ptr<Transform> transform;
    std::atomic<long> colours{0}; // written by this thread alone
    bool counting = false;
};

// The same thread's view for a translation that finds the transform and colour types it used
// last: plain values, read without the lock.
struct LastTranslation {
    bool fits(HTRANSFORM handle, std::pair<int, int> types) const {
        return handle == this->handle && types == this->types && transform &&
               !transform->deleted.load(std::memory_order_acquire);
    }

    HTRANSFORM handle = nullptr;
    std::pair<int, int> types{-1, -1};
    const Transform* transform = nullptr;
    cmsHTRANSFORM engine = nullptr;
    std::atomic<long>* colours = nullptr;
    const State* state = nullptr; // the process's, which lives as long as the process
};

thread_local ThreadHold threadHold;
// Read on every translation: kept in the static TLS block (a few bytes, well within what the
// loader sets aside for libraries loaded later), so no look-up call finds it.
[[gnu::tls_model("initial-exec")]] thread_local LastTranslation lastTranslation;

void forgetLastTranslation() {
    lastTranslation.handle = nullptr;
    lastTranslation.transform = nullptr;
    lastTranslation.engine = nullptr;
    threadHold.transform.reset();
}

// Under the lock: finds the transform and its engine for the colour types (made on first use)
// and keeps them as the thread's last translation, or gives the error of the call.
DWORD resolve(State& state, HTRANSFORM handle, bool buffers, COLORTYPE ctInput, COLORTYPE ctOutput) {
    std::shared_ptr<Transform> transform = state.transform(handle);
    if (!transform)
        return ERROR_INVALID_HANDLE;
    auto in = layoutOf(ctInput);
    auto out = layoutOf(ctOutput);
    if (!buffers || !in || !out)
        return ERROR_INVALID_PARAMETER;
    // The colour types must carry as many channels as the first and last profiles' spaces.
    if (in->channels != transform->inChannels || out->channels != transform->outChannels)
        return ERROR_INVALID_COLORSPACE;
    const std::pair<int, int> types{ctInput, ctOutput};
    cmsHTRANSFORM& engine = transform->byTypes[types];
    if (!engine)
        engine = makeEngineTransform(*transform, formatOf(*in), formatOf(*out));
    if (!engine)
        return ERROR_INVALID_TRANSFORM;
    ThreadHold& hold = threadHold;
    if (!hold.counting) {
        state.addCounter(&hold.colours);
        hold.counting = true;
    }
    lastTranslation = LastTranslation{handle, types, transform.get(), engine, &hold.colours, &state};
    hold.transform = std::move(transform);
    return ERROR_SUCCESS;
}

} // namespace

extern "C" BOOL WINAPI DeleteColorTransform(HTRANSFORM hxform) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.removeTransform(hxform))
        return fail<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    // This thread lets the transform go at once; another thread that used it last does at its
    // next translation.
    if (lastTranslation.handle == hxform)
        forgetLastTranslation();
    return TRUE;
}

namespace {

// Whether the `count` records at `input` and at `output` share any byte.
bool overlapping(const COLOR* input, const COLOR* output, DWORD count) {
    const auto in = reinterpret_cast<uintptr_t>(input), out = reinterpret_cast<uintptr_t>(output);
    return out < in + count * sizeof(COLOR) && in < out + count * sizeof(COLOR);
}
// One record into an output record apart from it: cleared, then filled with the channels of its
// type.
inline void translateApart(cmsHTRANSFORM engine, const COLOR* input, COLOR* output) {
    *output = COLOR{};
    cmsDoTransform(engine, input, output, 1);
}
// The colours are counted for the thread that translates them, which alone writes its count.
inline void countColours(const LastTranslation& last, DWORD colours) {
    last.colours->store(last.colours->load(std::memory_order_relaxed) + colours, std::memory_order_relaxed);
}

// Each output record is cleared and then filled with the channels of its type; when the output
// overlaps the input, through a record of its own so no input is cleared before use.
[[gnu::noinline]] BOOL translate(const LastTranslation& last, const COLOR* input, DWORD count,
                                 COLOR* output) {
    const cmsHTRANSFORM engine = last.engine;
    countColours(last, count);
    const bool overlap = overlapping(input, output, count);
    for (DWORD i = 0; i < count; ++i) {
        if (overlap) {
            COLOR result{};
            cmsDoTransform(engine, &input[i], &result, 1);
            output[i] = result;
        } else {
            translateApart(engine, &input[i], &output[i]);
        }
    }
    return TRUE;
}

// A call that is not the thread's last translation again (or one made while a failure waits to
// be injected): its error found under the lock, else the translation through what it found.
[[gnu::noinline]] BOOL translateSlowly(HTRANSFORM handle, const COLOR* input, DWORD count, COLORTYPE ctInput,
                                       COLOR* output, COLORTYPE ctOutput) {
    std::optional<DWORD> error;
    {
        State& state = State::get();
        std::lock_guard<std::mutex> guard(state.lock);
        error = state.injected("TranslateColors");
        if (!error) {
            if (DWORD found = resolve(state, handle, input && output, ctInput, ctOutput))
                error = found;
        }
    }
    if (error)
        return fail<BOOL>(*error, FALSE);
    return translate(lastTranslation, input, count, output);
}

} // namespace

// A thread translating again through the transform and colour types it used last goes
// straight to the engine, without the lock: the engine is only read, and the thread holds it.
// Everything else takes the slow way, which keeps this path short; one colour into a record of
// its own, as a colour converter translates, is the shortest.
extern "C" BOOL WINAPI TranslateColors(HTRANSFORM hColorTransform, PCOLOR paInputColors, DWORD nColors,
                                       COLORTYPE ctInput, PCOLOR paOutputColors, COLORTYPE ctOutput) {
    const LastTranslation& last = lastTranslation;
    if (!last.fits(hColorTransform, {ctInput, ctOutput}) || !paInputColors || !paOutputColors ||
        last.state->failuresPending())
        return translateSlowly(hColorTransform, paInputColors, nColors, ctInput, paOutputColors, ctOutput);
    if (nColors != 1 || overlapping(paInputColors, paOutputColors, 1))
        return translate(last, paInputColors, nColors, paOutputColors);
    countColours(last, 1);
    translateApart(last.engine, paInputColors, paOutputColors);
    return TRUE;
}
