// The printer's media-size keyword, and the driver's paper name that applies, for a page's paper
// on the model of a controller's job. A paper the model does not take, a name the driver's table
// lacks and a custom size no paper of the model matches (within half a millimetre) all answer
// "Custom". Queries only: no call changes a setting of the job, so the caller that sends a page
// as a custom paper gives it its paper's size itself. Tests put their own answers in place of
// every mapping's keywords with `setLookup`.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Qvist {

// One paper of the driver's table: sizes in tenths of a millimetre, `models` the bits of the
// models that take it.
struct PaperSizeEntry {
    std::string name;
    std::string keyword;
    int32_t width;
    int32_t height;
    int32_t models;
};

class PageSizeMapping {
public:
    using Lookup = std::function<std::string(SmartPtr<Controller> controller, const std::string& paperName)>;

    PageSizeMapping();

    std::string getMediaSizeString(SmartPtr<Controller> controller, std::string paperName) const;
    std::string getMediaSizeName(SmartPtr<Controller> controller, std::string paperName) const;

    // Answers every mapping's getMediaSizeString from now on; an empty lookup restores the table.
    static void setLookup(Lookup lookup);

private:
    // The model bit set of the job's "ModelSelection", "EX-ISTRELModel", "ModelNumber" and
    // "MervaleModel"; 0 for a model no bit stands for.
    int32_t getModelMask(SmartPtr<Controller> controller) const;
    // The row that applies to the paper on the job's model; null for "Custom".
    const PaperSizeEntry* find(SmartPtr<Controller> controller, const std::string& paperName) const;

    // The table by name, in byte order: the walk of a custom size takes the first row that fits.
    const std::map<std::string, PaperSizeEntry>& map_;
};

} // namespace Qvist
