// The Finishing tab plug-in: 2-sided printing, booklet, n-up, poster print, custom margins and
// folding of the document property sheet.
#pragma once
#include "model/UIPlugin.h"

#include <string>

namespace Qvist::XUL {

class FinishingPlugin : public UIPlugin {
public:
    FinishingPlugin(Host& host, const std::string& name, PropertyManager& settings,
                    SmartPtr<Services::Library> library)
        : UIPlugin(host, name, settings, std::move(library)) {}

    void create() override {}
    void initialise() override {}
};

} // namespace Qvist::XUL
