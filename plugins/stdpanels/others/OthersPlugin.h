// The Others tab plug-in of the document property sheet.
#pragma once
#include "model/UIPlugin.h"

#include <string>

class OthersPlugin : public Qvist::UIPlugin {
public:
    OthersPlugin(Qvist::Host& host, const std::string& name, Qvist::PropertyManager& settings,
                 Qvist::SmartPtr<Qvist::Services::Library> library)
        : UIPlugin(host, name, settings, std::move(library)) {}

    void create() override {}
    void initialise() override {}
};
