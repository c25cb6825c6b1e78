// Shared helpers of the plug-in host tests: manifests as text, package zips in C:\work, the
// test plug-in libraries, an element builder that notes what it builds and shows, and a dump of
// a package's records.
#pragma once
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "dom/INode.h"
#include "host/PluginPackage.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "sdk/tests/support/PluginRecord.h"
#include "ui/xul/XULDocLoader.h"
#include "testing/PlatformRoot.h"
#include "testing/ZipBuilder.h"
#include "testing/Golden.h"
#include "ui/components/BuilderFunctor.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Container.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace QvHostTest {

inline Qvist::SmartPtr<Qvist::BackingStore> storeOf(const std::string& text) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore());
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// C:\work\<folder> on the host side, created.
inline std::string hostFolder(const std::string& folder) {
    std::string dir = QvTesting::currentRoot() + "/drive_c/work/" + folder;
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::wstring winFolder(const std::string& folder) {
    return L"C:\\work\\" + Qvist::widen(folder);
}

inline void writeZip(const std::string& folder, const std::string& file, const QvTesting::ZipBuilder& zip) {
    QvTesting::writeFile(hostFolder(folder) + "/" + file, zip.build());
}

inline void writePackage(const std::string& folder, const std::string& file, const std::string& manifest,
                         const std::string& manifestName = "plugins.info") {
    writeZip(folder, file, QvTesting::ZipBuilder().add(manifestName, manifest));
}

// The driver version and package prefixes the host tests run with.
inline void configurePrefixes(Qvist::PropertyManager& config) {
    config["orvelle.driver.version"] = "3.0.1.0";
    config["orvelle.ui.generic.prefix"] = "Gen";
    config["orvelle.ui.archive.prefix"] = "Qd6u";
}

// The bytes of a test plug-in library ("plugpair.dll", "plugnull.dll", "plugthrow.dll").
inline std::string moduleBytes(const std::string& name) {
    std::ifstream in(QvTesting::binDir() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void copyModule(const std::string& folder, const std::string& module, const std::string& as) {
    QvTesting::writeFile(hostFolder(folder) + "/" + as, moduleBytes(module));
}

// The widget of any element: its name and attributes as "name(attr=value,...)"; showing it
// notes "show" and that text in the plug-in record.
class RecordedElement : public Qvist::XUL::Container {
public:
    RecordedElement(Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit, std::string text)
        : Container(toolkit), text(std::move(text)) {}
    void show() override { QvPluginRecord::note("show " + text); }
    const std::string text;
};

inline Qvist::SmartPtr<Qvist::XUL::Visible>
buildRecorded(Qvist::SmartPtr<Qvist::Services::XULDocLoader> loader,
              Qvist::SmartPtr<Qvist::Dom::INode> element) {
    std::string text = element->getName() + "(";
    for (int i = 0; i < element->getAttrNum(); ++i)
        if (element->getAttrName(i) != "xmlns")
            text += (text.back() == '(' ? "" : ",") + element->getAttrName(i) + "=" +
                    element->getAttr(i).toString();
    return Qvist::SmartPtr<Qvist::XUL::Visible>(new RecordedElement(loader->getToolkit(), text + ")"));
}

inline void recordElements(Qvist::XUL::Toolkit& toolkit, std::initializer_list<const char*> names) {
    for (const char* name : names)
        toolkit.getElementBuilder().addElementType(name, new Qvist::Services::FreeFuncBuilder(buildRecorded));
}

inline void dumpProperty(std::ostringstream& out, const Qvist::Property& property, int depth) {
    for (const auto& [name, child] : property) {
        out << std::string(depth * 2, ' ') << name << " = \"" << Qvist::settingText(child) << "\"\n";
        dumpProperty(out, child, depth + 1);
    }
}

inline std::string dumpPackage(const Qvist::PluginPackage& package) {
    using Qvist::narrow;
    std::ostringstream out;
    out << "package \"" << narrow(package.name()) << "\", " << package.size() << " entries\n";
    for (const auto& entry : package) {
        out << "plugin \"" << narrow(entry->name()) << "\"\n"
            << "  library \"" << narrow(entry->filename()) << "\" entry point \""
            << narrow(entry->entryPoint()) << "\"\n"
            << "  version \"" << narrow(entry->version()) << "\" order " << entry->order() << " alwayson "
            << entry->alwayson() << "\n"
            << "  driver bounds \"" << narrow(entry->minimumDrvSupport()) << "\" to \""
            << narrow(entry->maximumDrvSupport) << "\"\n"
            << "  shared libraries at \"" << narrow(entry->sharedLibraryLocation()) << "\"\n";
        for (const auto& [internalName, externalName] : entry->sharedLibraries())
            out << "    " << narrow(internalName) << " -> " << narrow(externalName) << "\n";
        out << "  properties\n";
        dumpProperty(out, entry->properties(), 2);
    }
    return out.str();
}

} // namespace QvHostTest
