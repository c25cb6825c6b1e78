// The print-ticket side of all the plug-ins of one host, for the print-ticket provider and the
// document events: the plug-ins' schema fragments merged into one print-capabilities tree, a
// ticket read by every plug-in in turn, and one ticket built from the parts of every plug-in
// with its parameters reconciled. Plug-ins are asked in the host's list order, which is the
// order of their parts in the merged trees. Nothing is locked and nothing caught here: an
// error of a plug-in or of the document tree leaves the call, and the trees built so far are
// dropped.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "properties/Property.h"
#include "ticket/PTLevel.h"

#include <string>

namespace Qvist {

class Host;

class PTtoProperty {
public:
    // The host's plug-ins are created before the first call.
    explicit PTtoProperty(Host& host) : host(host) {}

    // A new "PrintCapabilities" holding copies of every plug-in's fragment elements; the
    // fragments themselves are left as they are.
    SmartPtr<Dom::INode> getSchema();
    // Every plug-in reads the ticket into the settings, the later ones over the earlier.
    void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings);
    // A new "PrintTicket" holding every plug-in's elements. A parameter reference nothing
    // initialises stays and is logged as an error; an initialiser nothing refers to is removed
    // unless the merged schema marks its parameter mandatory.
    SmartPtr<Dom::INode> convertPMtoPT(Property& settings, PTLevel level);

private:
    // Drops the initialisers nothing refers to and reports the references nothing initialises.
    void matchParameters(SmartPtr<Dom::INode> ticket);

    // Verbose trace: a title line through the process logger, trees and settings through the
    // host's logger; each writes only while the process logger's Verbose bit is set.
    static bool verbose();
    static void traceTitle(const char* title);
    void traceTree(SmartPtr<Dom::INode> tree);
    void traceSettings(const Property& settings);

    Host& host;
};

} // namespace Qvist
