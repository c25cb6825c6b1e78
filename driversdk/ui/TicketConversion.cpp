/*
 * Gives a conversion exclusive use of a printer's host and a checked way into its XML document.
 * LockedHost ties the lock to a scope, so a conversion that throws still unlocks. The other
 * functions are stateless: one raises on an unusable root, two tell a missing setting from a
 * present one, and the last logs the document.
 */
#include "TicketConversion.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ticket/PrintSchemaNamespaces.h"

#include <qvplatform/Bstr.h>

namespace Qvist {

// holder_ is declared before host_ and so is set first; the reference needs the object it holds.
LockedHost::LockedHost(const Printer& printer)
    : holder_(UIHost::acquire(printer, L"")), host_(*holder_->get()) {
    host_.lock();
}

LockedHost::~LockedHost() {
    // Runs before the members are destroyed, so the host is unlocked while holder_ still holds it.
    host_.unlock();
}

QvPlatform::ComRef<IXMLDOMElement> documentElementOf(IXMLDOMDocument2* document) {
    QvPlatform::ComRef<IXMLDOMElement> root;
    // MSXML answers S_FALSE for a missing root, which FAILED would let through.
    if (document->get_documentElement(root.out()) != S_OK || !root)
        throw Exception("XmlDomException", "The print ticket document has no root element");
    // Names inside are matched by their prefixes, so a root of another namespace that happens to
    // use "psf" is no print schema document at all.
    QvPlatform::Bstr uri;
    if (FAILED(root->get_namespaceURI(uri.out())) || uri.text() != kFrameworkNamespaceUri)
        throw Exception("XmlDomException", "The document's root element is in the namespace \"" +
                                               narrow(uri.text()) + "\", not the print schema's framework");
    return root;
}

std::string settingOf(const Property& settings, const std::string& name) {
    return settings.exists(name) ? settingText(settings[name]) : std::string();
}

bool settingEquals(const Property& settings, const std::string& name, const std::string& text) {
    return settings.exists(name) && settingIs(settings[name], text);
}

void logConversion(Conversion conversion, IXMLDOMDocument2* document) {
    // The level is a set of bits, tested first so that the document is not serialized for nothing.
    if (!(Services::Logger::getInstance()->getLogLevel() & Services::Logger::kPtProvider))
        return;
    QvPlatform::Bstr xml;
    if (document->get_xml(xml.out()) == S_OK)
        writeConversionLog(conversion, narrow(xml.text()));
}

} // namespace Qvist
