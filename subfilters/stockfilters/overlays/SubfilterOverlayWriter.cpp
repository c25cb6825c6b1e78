#include "overlays/SubfilterOverlayWriter.h"

#include "assistant/AssistantExchange.h"
#include "overlays/JobFileAccess.h"
#include "redirect/JobOutput.h"

#include "NodeCreation.h"
#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "services/FileBackingStoreIO.h"

#include <utility>

using namespace Qvist;

namespace {

constexpr unsigned kFixedPageType = 4;

} // namespace

SubfilterOverlayWriter::SubfilterOverlayWriter(SmartPtr<Controller> controller, std::string targetPath)
    : SubfilterCore("overlay.writer", WRITER, std::move(controller)), targetPath(std::move(targetPath)) {
    setEnabled(true);
}

SubfilterOverlayWriter::~SubfilterOverlayWriter() = default;

bool SubfilterOverlayWriter::isPage(const SmartPtr<Dom::INode>& node) {
    return node && node->getType() == kFixedPageType;
}

void SubfilterOverlayWriter::startDocument() {
    active = true;
    outputStore = new BackingStore(0);
}

void SubfilterOverlayWriter::startPage() {
    if (!active)
        return;
    archiveWriter = new Services::OPAWriter(getController());
    archiveWriter->startJob();
    archiveWriter->startDocument();
    archiveWriter->startPage();
    pageCanvas = SmartPtr<Dom::INode>(createCanvasNode().get());
    archiveWriter->startNode(pageCanvas);
}

void SubfilterOverlayWriter::startNode(SmartPtr<Dom::INode> node) {
    if (!active || !archiveWriter || isPage(node))
        return;
    archiveWriter->startNode(node);
    // The resources the node brought in go to the store now rather than piling up.
    archiveWriter->write(outputStore);
}

void SubfilterOverlayWriter::endNode(SmartPtr<Dom::INode> node) {
    if (!active || !archiveWriter || isPage(node))
        return;
    archiveWriter->endNode(node);
}

void SubfilterOverlayWriter::endPage() {
    if (active && archiveWriter) {
        archiveWriter->endNode(pageCanvas);
        pageCanvas = nullptr;
        archiveWriter->endPage();
        archiveWriter->endDocument();
        archiveWriter->endJob();
        archiveWriter->write(outputStore);
        outputStore->seekStart(0);
        storeFile();
        archiveWriter = nullptr;
        outputStore = nullptr;
    }
    active = false;
}

// The archive into the target file; a file that cannot be written leaves the job to end as
// usual, with a warning.
void SubfilterOverlayWriter::storeFile() {
    const Stock::AsJobUser user(*this);
    const std::wstring target = widen(targetPath);
    if (!Stock::mayOpenJobFile(*this, target, user.active()))
        return;
    std::wstring usedPath;
    try {
        SmartPtr<Services::FileBackingStoreIO> io(new Services::FileBackingStoreIO(targetPath, false));
        io->checkForProtectedMode();
        io->write(outputStore, usedPath);
    } catch (const Exception& e) {
        Stock::warn(*this, "the overlay file " + targetPath + " could not be written: " + e.msg());
        return;
    }
    if (!usedPath.empty())
        moveDivertedFile(usedPath);
}

// The assistant runs only from the driver folder, by its full path and within a bound.
void SubfilterOverlayWriter::moveDivertedFile(const std::wstring& usedPath) {
    Stock::AssistantRun run;
    run.folder = std::wstring(getJob("orvelle.driver.path"));
    run.program = kAssistant;
    run.arguments = {usedPath, widen(targetPath)};
    run.waitMilliseconds = kAssistantWaitMs;
    run.hidden = false;
    std::string failure;
    if (!Stock::runAssistant(run, failure))
        Stock::warn(*this, "the overlay file stays at " + narrow(usedPath) + ": " + failure);
}
