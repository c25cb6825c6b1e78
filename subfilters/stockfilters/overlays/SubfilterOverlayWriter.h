// "overlay.writer", the writer an overlay job prints to: the first page of each document, its
// nodes inside one Canvas and without the page element itself, goes through the job archive
// writer into memory and then into the overlay file, as the job's user (or, without one, only
// inside the user's folder). When the system diverted the file (a low-integrity process without
// the broker), the overlay assistant of the driver folder moves it to its place.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "services/OPAWriter.h"

#include <cstdint>
#include <string>

class SubfilterOverlayWriter : public Qvist::SubfilterCore {
public:
    SubfilterOverlayWriter(Qvist::SmartPtr<Qvist::Controller> controller, std::string targetPath);
    ~SubfilterOverlayWriter() override;

    void startDocument() override;
    void startPage() override;
    void endPage() override;
    void startNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override;
    void endNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override;

    // The assistant's file name in the driver folder.
    static constexpr const wchar_t* kAssistant = L"ovlassist.exe";
    // How long the assistant may take (before scaling for tests).
    static constexpr uint32_t kAssistantWaitMs = 60000;

private:
    static bool isPage(const Qvist::SmartPtr<Qvist::Dom::INode>& node);
    void storeFile();
    void moveDivertedFile(const std::wstring& usedPath);

    bool active = false;
    std::string targetPath;
    Qvist::SmartPtr<Qvist::Services::OPAWriter> archiveWriter;
    Qvist::SmartPtr<Qvist::Dom::INode> pageCanvas;
    Qvist::SmartPtr<Qvist::BackingStore> outputStore;
};
