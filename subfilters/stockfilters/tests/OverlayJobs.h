// Overlay files for the overlay subfilters' tests: made by overlay jobs through the library, as a
// user makes them, read back with the job archive reader, and the overlay assistant installed in
// a driver folder.
#pragma once
#include "ImageParts.h"
#include "OneSubfilter.h"
#include "PageParts.h"

#include "testing/LayoutJob.h"
#include "testing/PlatformRoot.h"

#include "core/BackingStore.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "qvplatform/Paths.h"
#include "services/OPAProcessor.h"
#include "services/OPAReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace StockTesting {

// The user's folder of the jobs, and the driver folder holding the assistant.
inline const std::string kUserFolder = "C:\\Users\\user\\AppData\\Local\\Orvelle";
inline const std::string kDriverFolder = "C:\\Program Files\\Orvelle Driver";

inline std::string inUserFolder(const std::string& name) {
    return kUserFolder + "\\" + name;
}

// Installs the overlay assistant as "ovlassist.exe" in the driver folder.
inline void installOverlayAssistant() {
    const std::string folder = QvPlatform::Paths::toHost(Qvist::widen(kDriverFolder));
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/ovlassist.exe";
    if (!std::filesystem::is_symlink(program))
        std::filesystem::create_symlink(QvTesting::binDir() + "/ovlassist.exe", program);
}

// A page whose children are a path for each mark, named by it.
inline Qvist::SmartPtr<Qvist::Dom::FixedPage> markedPage(const std::vector<std::string>& marks) {
    Qvist::SmartPtr<Qvist::Dom::FixedPage> p = page({});
    for (const std::string& mark : marks)
        p->addChild(path(mark.c_str(), {}));
    return p;
}

// The settings of an overlay job writing `target`.
inline QvTesting::LayoutSettings overlayJobSettings(const std::string& target,
                                                    const QvTesting::LayoutSettings& more = {}) {
    QvTesting::LayoutSettings settings = {{"PrintJob", "Overlay"},
                                          {"OverlayDestFileName", target},
                                          {"orvelle.user.path", kUserFolder},
                                          {"orvelle.driver.path", kDriverFolder}};
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

// Prints a one-page overlay job of the page into `target`; what reached the writers.
inline QvTesting::LayoutJobOutput
makeOverlay(const std::string& target, const std::function<Qvist::SmartPtr<Qvist::Dom::FixedPage>()>& make,
            const QvTesting::LayoutSettings& more = {}) {
    QvTesting::LayoutJob job;
    job.pages = 1;
    job.settings = overlayJobSettings(target, more);
    job.writer = QvTesting::LayoutWriter::Pages;
    job.page = [&](int) { return make(); };
    return QvTesting::runLayoutJob(job);
}

// What the archive reader finds in an overlay file: its pages' trees.
struct OverlayContent {
    bool read = false;
    std::vector<Qvist::SmartPtr<Qvist::Dom::INode>> pages;
    Qvist::SmartPtr<Qvist::BackingStore> store; // the trees' resources are windows onto it
};

inline OverlayContent readOverlayFile(const std::string& path) {
    struct Pages : Qvist::Services::OPAProcessor {
        std::vector<Qvist::SmartPtr<Qvist::Dom::INode>> trees;
        void sendNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override { trees.push_back(node); }
    } pages;
    OverlayContent content;
    content.store = new Qvist::BackingStore(0);
    if (!content.store->load(Qvist::File(path)))
        return content;
    Qvist::SmartPtr<Qvist::Services::OPAReader> reader(new Qvist::Services::OPAReader);
    content.read = reader->read(content.store, &pages);
    content.pages = pages.trees;
    return content;
}

inline bool hostFileExists(const std::string& windowsPath) {
    return std::filesystem::exists(QvPlatform::Paths::toHost(Qvist::widen(windowsPath)));
}

} // namespace StockTesting
