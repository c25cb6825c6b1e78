#include "overlays/SubfilterOverlayUse.h"

#include "overlays/JobFileAccess.h"
#include "redirect/JobOutput.h"

#include "CachePage.h"
#include "NumberText.h"
#include "SorterWeights.h"
#include "Trace.h"
#include "core/BackingStore.h"
#include "core/Exception.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "dom/Attribute.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "properties/PropertyValue.h"
#include "services/OPAProcessor.h"
#include "services/OPAReader.h"

#include <windows.h>

#include <cstring>
#include <utility>

using namespace Qvist;

namespace {

// Keeps the tree of the last page an overlay file holds.
class OverlayOPAProc : public Services::OPAProcessor {
public:
    ~OverlayOPAProc() override = default;
    void sendNode(SmartPtr<Dom::INode> node) override { this->node = std::move(node); }
    SmartPtr<Dom::INode> node;
};

bool isOverlayMode(const std::string& mode) {
    return mode == "OverlayImage" || mode == "MultipleOverlayImage" || mode == "HSP";
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string textOf(const Property& property) {
    return static_cast<std::string>(property);
}

// The job properties the subfilter clears at the job's end.
constexpr const char* kClearedAtJobEnd[] = {"HSPLayering", "OverlayImage", "OverlaySourceFileName",
                                            "OverlayOccurance", "OverlayLayering"};

} // namespace

SubfilterOverlayUse::SubfilterOverlayUse(SmartPtr<Controller> controller)
    : SubfilterCore("overlay.use", PRE_SPLIT, std::move(controller)) {}

SubfilterOverlayUse::~SubfilterOverlayUse() = default;

void SubfilterOverlayUse::reset() {
    active = onTop = markFeature = applies = multiple = false;
    overlayNode = nullptr;
    overlayCache.clear();
    allName.clear();
    oddName.clear();
    evenName.clear();
    pageCount = 0;
    rules.clear();
    codePage_ = 0;
}

void SubfilterOverlayUse::startJob() {
    // Nothing of an earlier job carries over: its overlay, its cache and its rules.
    reset();
    PropertyValue source;
    // When the one overlay file cannot be read the subfilter stays off, unmarked.
    if (getJob()->tryGetProperty("OverlaySourceFileName", source) && !readJobSettings())
        return;
    setEnabled(active);
    getJob()->setProperty("ProcessedOverlay", PropertyValue(std::string()), false);
}

bool SubfilterOverlayUse::sourceNamesOverlay(const std::string& source) const {
    return source.size() >= 3 && (contains(source, "opa") || contains(source, "ops"));
}

bool SubfilterOverlayUse::readJobSettings() {
    const SmartPtr<Dom::JobNode> job = getJob();
    std::string source = textOf(job->getProperty("OverlaySourceFileName"));
    const std::string charcode = textOf(job->getProperty("ePTKWJobCharcode"));
    // A code page that is no number (0) leaves the name as it is.
    if (const int codePage = stringToInt(charcode); codePage > 0) {
        const std::string converted = toCodePage(widen(source), static_cast<uint32_t>(codePage));
        if (!converted.empty()) {
            source = converted;
            codePage_ = static_cast<uint32_t>(codePage);
        }
    }
    if (!sourceNamesOverlay(source) || !job->hasProperty("OverlayImage", true))
        return true;
    const std::string mode = textOf(job->getProperty("OverlayImage"));
    applies = isOverlayMode(mode);
    active = applies;
    if (applies) {
        multiple = mode == "MultipleOverlayImage";
        if (contains(source, "$"))
            readOverlayRules(source.c_str());
        onTop = textOf(job->getProperty("OverlayLayering")) == "Overlay";
        {
            const Stock::AsJobUser user(*this);
            if (!multiple && canOpen(source, user.active()) && File(fileNameOf(source)).exists()) {
                bool read = false;
                overlayNode = loadOverlay(source, read);
                if (!read) {
                    active = false;
                    return false;
                }
            }
        }
        markFeature = job->hasProperty("PSPassthrough", true) && bool(job->getProperty("PSPassthrough"));
    }
    // An overlay kept in the user folder of the other output language is not used.
    if (job->hasProperty("orvelle.user.path", true) && job->hasProperty("OutputPDL", true)) {
        const std::string userPath = textOf(job->getProperty("orvelle.user.path"));
        const std::string pdl = textOf(job->getProperty("OutputPDL"));
        if (pdl == "PCLXL" && contains(source, userPath + "\\PS3\\"))
            active = false;
        else if (pdl == "PS" && contains(source, userPath + "\\PCL6\\"))
            active = false;
    }
    return true;
}

std::string SubfilterOverlayUse::toCodePage(const std::wstring& text, uint32_t codePage) {
    CPINFO info{};
    if (!GetCPInfo(codePage, &info))
        return {};
    const int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr) <= 0)
        return {};
    bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

std::wstring SubfilterOverlayUse::fileNameOf(const std::string& name) const {
    if (codePage_ == 0)
        return widen(name);
    const int size = MultiByteToWideChar(codePage_, 0, name.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return widen(name);
    std::wstring units(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage_, 0, name.c_str(), -1, units.data(), size);
    units.resize(static_cast<size_t>(size) - 1);
    return units;
}

bool SubfilterOverlayUse::canOpen(const std::string& name, bool asUser) const {
    return Stock::mayOpenJobFile(*this, fileNameOf(name), asUser);
}

SmartPtr<Dom::INode> SubfilterOverlayUse::loadOverlay(const std::string& name, bool& read) {
    ++filesRead_;
    SmartPtr<BackingStore> store(new BackingStore(0));
    store->load(File(fileNameOf(name)));
    OverlayOPAProc proc;
    try {
        SmartPtr<Services::OPAReader> reader(new Services::OPAReader);
        read = reader->read(store, &proc);
    } catch (const Exception& e) {
        Stock::warn(*this, "the overlay file " + name + " cannot be read: " + e.repr());
        read = false;
    }
    return read ? proc.node : nullptr;
}

void SubfilterOverlayUse::startDocument() {
    pageCount = 0;
}

void SubfilterOverlayUse::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterOverlayUse::applyFilter");
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    if (!page) {
        outputPage(cache);
        return;
    }
    active = isOverlayMode(textOf(page->getProperty("OverlayImage")));
    if (active) {
        ++pageCount;
        if (multiple)
            overlayForPage(page);
    }
    if (active && overlayNode && applies)
        place(page);
    outputPage(cache);
}

// The file the rules choose for the page, read once and then taken from the cache; a file that
// cannot be read leaves the page without overlay and names the file on the page.
void SubfilterOverlayUse::overlayForPage(const SmartPtr<Dom::FixedPage>& page) {
    const std::string name = selectOverlayName(pageCount);
    const Stock::AsJobUser user(*this);
    overlayNode = nullptr;
    if (name.empty() || !canOpen(name, user.active()) || !File(fileNameOf(name)).exists())
        return;
    if (const auto it = overlayCache.find(name); it != overlayCache.end()) {
        overlayNode = it->second;
        return;
    }
    bool read = false;
    SmartPtr<Dom::INode> node = loadOverlay(name, read);
    if (read) {
        overlayNode = node;
        overlayCache[name] = node;
        return;
    }
    page->setProperty("OverlayImage", PropertyValue("OverlayImage"), false);
    page->setProperty("OverlaySourceFileName", PropertyValue(name), false);
    active = false;
}

void SubfilterOverlayUse::place(const SmartPtr<Dom::FixedPage>& page) const {
    SmartPtr<Dom::INode> copy = overlayNode->clone();
    if (onTop) {
        page->addChild(copy);
        return;
    }
    if (markFeature)
        copy->setAttr("Feature", Dom::Attribute(std::string("ovl")));
    page->addChild(copy, 0);
}

void SubfilterOverlayUse::endJob() {
    if (applies)
        for (const char* name : kClearedAtJobEnd)
            getJob()->removeProperty(name, false, true);
    // The stages behind this one still see the job end.
    SubfilterCore::endJob();
}

void SubfilterOverlayUse::configureSorter(SmartPtr<Controller> controller, SubfilterSorter* sorter) {
    if (!controller || !controller->getJob())
        return;
    if (textOf(controller->getJob()->getProperty("OverlayOccurance")) != "PerPage")
        return;
    auto* driverSorter = dynamic_cast<SubfilterSorter_DriverCustom*>(sorter);
    if (!driverSorter)
        return;
    Custom_EntryComparator& comparator = driverSorter->getComparator();
    if (Stock::weightOf(comparator, "overlay.use") != 0)
        comparator.addWeight("overlay.use", Stock::weightOf(comparator, "pagelayout.poster") + 50);
}
