// A host whose toolkit resolves "chrome://ticket/content/..." from a package holding the
// fragment fixture, a plug-in that reads its fragment from there, and trees read from and
// written as text.
#pragma once
#include "core/BackingStore.h"
#include "core/File.h"
#include "host/Host.h"
#include "sdk/tests/support/StoreText.h"
#include "services/Archive.h"
#include "services/XMLWriter.h"
#include "services/logger/Logger.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/SchemaPlugin.h"
#include "testing/ZipBuilder.h"
#include "ticket/SchemaParser.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace QvTesting {

class TicketFixture : public ::testing::Test {
protected:
    static constexpr const wchar_t* kFragment = L"chrome://ticket/content/fragment.xml";
    // Its root element is never closed.
    static constexpr const wchar_t* kBroken = L"chrome://ticket/content/broken.xml";

    void SetUp() override {
        host = std::make_unique<Qvist::Host>(Qvist::Services::Logger::getInstance(), true);
        const std::wstring zip = L"C:\\packages\\ticket.zip";
        const std::string path = QvPlatform::Paths::toHost(zip);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeFile(path, ZipBuilder()
                            .add("fragment.xml", fragmentText())
                            .add("broken.xml", "<psf:PrintCapabilities><psf:Feature name=\"a\">")
                            .build());
        Qvist::SmartPtr<Qvist::Services::Library> package(new Qvist::Services::Archive(Qvist::File(zip)));
        package->load();
        host->getToolkit()->getURLResolver().registerChromeLibrary(L"ticket", package);
        plugin = Qvist::SmartPtr<SchemaPlugin>(new SchemaPlugin(*host, std::wstring(kFragment)));
    }
    void TearDown() override {
        plugin = nullptr;
        host.reset();
    }

    static std::string fragmentText() {
        return readFile(sourceDir() + "/driversdk/drvservices/tests/ticket/fixtures/fragment.xml");
    }

    // The document element of the text; null when it has none.
    static Qvist::SmartPtr<Qvist::Dom::INode> parse(const std::string& text) {
        Qvist::SchemaParser parser;
        parser.parse(storeWithText(text), -1);
        return parser.root;
    }

    // The tree as the framework's XML writer writes it, indented.
    static std::string written(Qvist::SmartPtr<Qvist::Dom::INode> node) {
        Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
        Qvist::Services::XMLWriter(store, true).writeXML(node);
        return textOfStore(*store);
    }

    std::unique_ptr<Qvist::Host> host;
    Qvist::SmartPtr<SchemaPlugin> plugin;
};

} // namespace QvTesting
