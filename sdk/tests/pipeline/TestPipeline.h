// A job pushed into a controller as the rendering side does, with the test filter libraries of
// testing/filters and a recording writer whose lines the tests compare.
#pragma once
#include "core/BackingStore.h"
#include "core/BackingStoreOStream.h"
#include "core/File.h"
#include "core/SharedLibrary.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/PlatformRoot.h"
#include "testing/filters/TestFilters.h"

#include <qvplatform/Paths.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace QvTesting {

using Settings = std::map<std::string, std::string>;

inline Qvist::SmartPtr<Qvist::Dom::INode> make(const std::string& name) {
    return Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

inline Qvist::SmartPtr<Qvist::Dom::INode> named(const std::string& element, const std::string& name) {
    Qvist::SmartPtr<Qvist::Dom::INode> node = make(element);
    node->setAttr("Name", Qvist::Dom::Attribute(name));
    return node;
}

// The Windows form of a library of the build.
inline std::wstring builtLibrary(const std::string& file) {
    return QvPlatform::Paths::toWindows(binDir() + "/" + file);
}

// A driver folder in the test's root holding copies of built libraries, by the names given
// ({name in the folder, built file}); its Windows form.
inline std::wstring driverFolder(const std::string& folder, const std::map<std::string, std::string>& files) {
    const std::string path = currentRoot() + "/" + folder;
    std::filesystem::create_directories(path);
    for (const auto& [name, built] : files)
        std::filesystem::copy_file(binDir() + "/" + built, path + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    return QvPlatform::Paths::toWindows(path);
}

// Records the event bits of every cache that reaches the per-page stage, and passes it on.
class MaskRecorder : public Qvist::SubfilterCore {
public:
    explicit MaskRecorder(Qvist::SmartPtr<Qvist::Controller> c)
        : SubfilterCore("MaskRecorder", Qvist::PER_PAGE, c) {
        setEnabled(true);
    }
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override {
        record(cache->getEventMask());
        SubfilterCore::applyFilter(cache);
    }
    void endDocument() override {
        record(0x10);
        SubfilterCore::endDocument();
    }
    void endJob() override {
        record(0x20);
        SubfilterCore::endJob();
    }
    std::string masks;

private:
    void record(unsigned mask) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X ", mask);
        masks += text;
    }
};

class Pipeline {
public:
    explicit Pipeline(Settings settings = {}, bool threaded = false)
        : controller(new Qvist::Controller(threaded)), out(new Qvist::BackingStore(0)) {
        job = make("Job");
        for (const auto& [name, value] : settings)
            job->setProperty(name, Qvist::PropertyValue(value), false);
        controller->startNode(Qvist::SmartPtr<Qvist::Dom::INode>(job.get()));
    }
    ~Pipeline() {
        try {
            controller->clearPipeline();
        } catch (...) {
            // a writer's error the test has seen already
        }
    }

    // Loads one built subfilter library and appends its filters, in the order it gives them.
    void loadSubfilters(const std::string& file) {
        Qvist::SmartPtr<Qvist::Util::SharedLibrary> library(
            new Qvist::Util::SharedLibrary(Qvist::File(builtLibrary(file))));
        std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>> filters;
        reinterpret_cast<RegisterSubfilterFn>(library->lookupSymbol("RegisterSubfilter"))(controller,
                                                                                          filters);
        for (const Qvist::SmartPtr<Qvist::SubfilterCore>& f : filters)
            controller->appendFilter(f);
        controller->keepLibrary(library);
    }
    MaskRecorder& recordMasks() {
        Qvist::SmartPtr<MaskRecorder> recorder(new MaskRecorder(controller));
        controller->appendFilter(Qvist::SmartPtr<Qvist::SubfilterCore>(recorder.get()));
        return *recorder;
    }
    // Registers the recording writer; false when the job gets none.
    bool loadWriter() {
        const size_t before = controller->getWriterFilters().size();
        controller->registerWriterFilter(
            builtLibrary("recwriter.dll"),
            Qvist::SmartPtr<Qvist::OutputStream>(new Qvist::BackingStoreOStream(out)));
        return controller->getWriterFilters().size() > before;
    }

    void document() { controller->startNode(make("Document")); }
    // A page holding a canvas with a path, closed at once.
    void page(const std::string& name) {
        controller->startNode(named("FixedPage", name));
        controller->startNode(named("Canvas", name + "/canvas"));
        controller->startNode(make("Path"));
        controller->endNode();
        controller->endNode();
        controller->endNode();
    }
    // Documents of pages named "d<n>p<m>", then the job's end.
    void documents(int count, int pages) {
        for (int d = 1; d <= count; ++d) {
            document();
            for (int n = 1; n <= pages; ++n)
                page("d" + std::to_string(d) + "p" + std::to_string(n));
            end();
        }
        end();
    }
    void end() { controller->endNode(); }
    std::string written() const { return textOfStore(*out); }

    Qvist::SmartPtr<Qvist::Dom::ScopeNode> job;
    Qvist::SmartPtr<Qvist::Controller> controller;

private:
    Qvist::SmartPtr<Qvist::BackingStore> out;
};

// One page's lines: the hooks with the writer's state bits (the page bits are set only around
// startPage and endPage) and the page's nodes in document order.
inline std::string pageLines(const std::string& name) {
    return "startPage [07]\n  <FixedPage " + name + " [03]\n  <Canvas " + name +
           "/canvas [03]\n  <Path [03]\n  </Path [03]\n  </Canvas [03]\n  </FixedPage [03]\nendPage [0B]\n";
}

} // namespace QvTesting
