// What the print-ticket provider's conversions share: the printer's shared host, acquired and
// locked for a whole conversion, the root of the print system's document, settings read without
// creating them, and the debug copy of a conversion's document.
#pragma once
#include "ConversionLog.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/Property.h"

#include <msxml2.h>
#include <qvplatform/ComRef.h>

#include <string>

// The qualified name of a provider method in its trace and error lines.
#define QV_PTPROVIDER_NAME(method) "Qvist::PTProvider::" #method

namespace Qvist {

// The printer's empty-key host, held and locked (the lock is re-entrant) while the object lives:
// device capabilities, document events and the other conversions change what a conversion reads.
class LockedHost {
public:
    explicit LockedHost(const Printer& printer);
    ~LockedHost();
    LockedHost(const LockedHost&) = delete;
    LockedHost& operator=(const LockedHost&) = delete;

    UIHost& operator*() const { return host_; }
    UIHost* operator->() const { return &host_; }

private:
    SmartPtr<QvistObj> holder_;
    UIHost& host_;
};

// The document's root element; raises when the document has none or its root is not in the print
// schema's framework namespace.
QvPlatform::ComRef<IXMLDOMElement> documentElementOf(IXMLDOMDocument2* document);
// The setting as text; empty when the settings do not hold it.
std::string settingOf(const Property& settings, const std::string& name);
// Whether the settings hold the setting with exactly that text.
bool settingEquals(const Property& settings, const std::string& name, const std::string& text);
// The document's text as the conversion's debug log, when the logger asks for one.
void logConversion(Conversion conversion, IXMLDOMDocument2* document);

} // namespace Qvist
