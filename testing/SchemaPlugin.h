// A print-ticket plug-in for tests and fuzz targets. Its fragment is a tree it was given or the
// one read from an address on first use, and every conversion shares that one tree, as a
// plug-in that loads its fragment once does; the conversions have their usual bodies.
#pragma once
#include "dom/Node.h"
#include "ticket/PTPlugin.h"

#include <string>
#include <utility>

namespace QvTesting {

class SchemaPlugin : public Qvist::PTPlugin {
public:
    SchemaPlugin(Qvist::Host& host, Qvist::SmartPtr<Qvist::Dom::INode> schema)
        : PTPlugin(host), schema_(std::move(schema)) {}
    SchemaPlugin(Qvist::Host& host, std::wstring address) : PTPlugin(host), address_(std::move(address)) {}

    Qvist::SmartPtr<Qvist::Dom::INode> getSchema() override {
        if (!schema_)
            schema_ = getSchemaFromURL(address_);
        return schema_;
    }
    Qvist::SmartPtr<Qvist::Dom::INode> convertPMtoPT(Qvist::Property& settings,
                                                     Qvist::PTLevel level) override {
        return ticketFromSchema(settings, level);
    }
    void convertPTtoPM(Qvist::SmartPtr<Qvist::Dom::INode> ticket, Qvist::Property& settings) override {
        readPropertiesFromSchema(ticket, settings);
    }

private:
    Qvist::SmartPtr<Qvist::Dom::INode> schema_;
    std::wstring address_;
};

} // namespace QvTesting
