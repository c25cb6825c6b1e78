// The layout sample: print jobs of generated Letter pages at 600 dpi through the driver's
// subfilter library in a driver folder of the current platform root, in the driver order.
// Without GoogleTest, for benchmarks as well as tests (the runner of tests is LayoutJob.h).
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"

#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

// The driver prefix the sample's driver folder is set up for.
inline constexpr const char* kLayoutDriverPrefix = "Qd6u";
// Letter at 600 dpi, in device pixels.
inline constexpr float kLetterWidth = 5100, kLetterHeight = 6600;

using LayoutSettings = std::vector<std::pair<std::string, std::string>>;

// What sets one sample page apart from the others of its job: its size in device pixels and
// settings of its own.
struct SamplePageShape {
    float width = kLetterWidth;
    float height = kLetterHeight;
    LayoutSettings settings;
};

// A driver folder (host path) under the current root, made on first use: the subfilter library
// under the driver prefix, and a decoy subfilter library of another prefix beside it.
std::string layoutDriverFolder();

// Opens the job on the controller: a job node with the driver prefix, the resolution
// ("XResolution" and "YResolution" 600) and "PaperSize" "Letter", then `settings` in order.
void openLayoutJob(Qvist::Controller& controller, const LayoutSettings& settings);

// The page stages as the rendering component builds them: the driver folder's (host path)
// subfilters loaded, each let adjust one driver sorter, then sorted into their stages.
void assembleLayoutStages(const Qvist::SmartPtr<Qvist::Controller>& controller, const std::string& folder);

// Page `number` of the sample, Letter at 600 dpi (or as `shape` has it), with a black triangle in its top
// left corner (the corner mark, 150 to 750 pixels in), a row of ten ticks along its top edge, the number
// itself large in the middle and "Page <number>" at the foot: 40 nodes with the fill brushes.
// Pushed through the controller's node intake as a page of the open document.
void pushLayoutSamplePage(Qvist::Controller& controller, int number, const SamplePageShape& shape = {});

} // namespace QvTesting
