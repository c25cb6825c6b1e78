// A colour converter over the system's colour management: the two profiles are opened and the
// transform made at the first conversion, then serve every later one.
// One converter converts on one thread at a time.
#pragma once
#include "pdlsupport/ColourConverter.h"

#include <cstdint>
#include <vector>

namespace Qvist {

class Win32ColourConverter : public ColourConverter {
public:
    Win32ColourConverter(SmartPtr<ColorProfileResource> source, SmartPtr<ColorProfileResource> destination);
    ~Win32ColourConverter() override;

    // Colours of alpha and three to eight components. Raises Qvist::Exception "Win32 Colour
    // convert something went wrong" when the transform cannot be made or the conversion fails
    // (a later call tries again), and names the count for a colour of another size.
    ContextColour covert(const ContextColour& colour) override;

protected:
    // A profile held in memory; the system reads the bytes where they are, so they are kept
    // beside the handle for as long as it is open.
    struct OpenProfile {
        OpenProfile() = default;
        OpenProfile(OpenProfile&&) = default;
        OpenProfile& operator=(OpenProfile&&) = default;
        OpenProfile(const OpenProfile&) = delete; // a copy would not be the bytes the handle reads
        OpenProfile& operator=(const OpenProfile&) = delete;
        void close();

        void* handle = nullptr;
        std::vector<char> bytes;
    };
    static OpenProfile openFromResource(const SmartPtr<ColorProfileResource>& profile);
    // Opens the destination when it is not open yet: the destination profile here.
    virtual OpenProfile openDestination();

    OpenProfile sourceHandle;
    OpenProfile destinationHandle;
    void* transform = nullptr;
    uint32_t outputColourType;

private:
    bool prepareTransform();
};

} // namespace Qvist
