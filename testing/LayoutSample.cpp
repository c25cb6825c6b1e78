/*
 * Builds a print job out of generated DOM nodes and hands it to a pipeline controller, which holds
 * the state that the functions share. Opening the job starts its node and leaves it open, so pages
 * pushed afterwards go in beneath it. The stages come from the subfilters found in the driver
 * folder, which is filled when it is first asked for.
 */
#include "LayoutSample.h"

#include "PlatformRoot.h"

#include "dom/Glyphs.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "pipeline/SubfilterCore.h"
#include "properties/PropertyValue.h"
#include "qvplatform/Paths.h"

#include <filesystem>

namespace QvTesting {

namespace {

using namespace Qvist;

// The cast gives a null pointer when the node made for the name is not a T, so name and type have
// to be kept in step.
template <class T> SmartPtr<T> make(const std::string& name) {
    SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance(name);
    return SmartPtr<T>(dynamic_cast<T*>(node.get()));
}

void leaf(Controller& c, SmartPtr<Dom::INode> node) {
    c.startNode(std::move(node));
    c.endNode();
}

SmartPtr<Dom::PathElement> filledPath(const std::string& data, Colour fill) {
    SmartPtr<Dom::PathElement> path = make<Dom::PathElement>("Path");
    path->setData(data);
    path->setFill(fill);
    return path;
}

SmartPtr<Dom::Glyphs> text(const std::string& unicode, float size, float x, float y) {
    SmartPtr<Dom::Glyphs> glyphs = make<Dom::Glyphs>("Glyphs");
    glyphs->setUnicodeString(unicode);
    glyphs->setFontRenderingEmSize(size);
    glyphs->setOriginX(x);
    glyphs->setOriginY(y);
    glyphs->setFill(Colour(32, 32, 32, 255));
    return glyphs;
}

} // namespace

std::string layoutDriverFolder() {
    const std::filesystem::path folder = std::filesystem::path(currentRoot()) / "layoutdriver";
    // The folder's existence stands for its contents: later calls under the same root copy
    // nothing.
    if (!std::filesystem::exists(folder)) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path bin = binDir();
        // With the prefix "Qd6u" this is "Qd6usf_stock.dll", the file name both in the binary
        // folder and in the driver folder.
        const std::string library = std::string(kLayoutDriverPrefix) + "sf_stock.dll";
        std::filesystem::copy_file(bin / library, folder / library);
        // Another driver's library: the loader must pass it over.
        std::filesystem::copy_file(bin / "xsf_a.dll", folder / "Othersf_decoy.dll");
    }
    return folder.string();
}

void openLayoutJob(Controller& controller, const LayoutSettings& settings) {
    SmartPtr<Dom::JobNode> job = make<Dom::JobNode>("Job");
    const LayoutSettings own = {{"orvelle.driver.prefix", kLayoutDriverPrefix},
                                {"XResolution", "600"},
                                {"YResolution", "600"},
                                {"PaperSize", "Letter"}};
    // The defaults go first, so a name that is also in the caller's settings is set a second time,
    // with the caller's value last.
    for (const LayoutSettings* list : {&own, &settings})
        for (const auto& [name, value] : *list)
            job->setProperty(name, PropertyValue(value), false);
    controller.startNode(job);
}

void assembleLayoutStages(const SmartPtr<Controller>& controller, const std::string& folder) {
    std::vector<SmartPtr<SubfilterCore>> filters;
    controller->loadSubfilters(QvPlatform::Paths::toWindows(folder), filters);
    SubfilterSorter_DriverCustom sorter;
    for (const SmartPtr<SubfilterCore>& filter : filters)
        filter->configureSorter(controller, &sorter);
    controller->createFilterPipelineV2(filters, &sorter);
}

void pushLayoutSamplePage(Controller& c, int number, const SamplePageShape& shape) {
    SmartPtr<Dom::FixedPage> page = make<Dom::FixedPage>("FixedPage");
    page->setWidth(shape.width);
    page->setHeight(shape.height);
    for (const auto& [name, value] : shape.settings)
        page->setProperty(name, PropertyValue(value), false);
    c.startNode(page);
    const Colour black(0, 0, 0, 255);
    leaf(c, filledPath("M 150,150 L 750,150 150,750 Z", black));
    for (int tick = 0; tick < 10; ++tick) {
        // The ticks start at x 1200, 1500 and so on to 3900, clear of the triangle, which ends at
        // 750.
        const int x = 1200 + tick * 300;
        leaf(c, filledPath("M " + std::to_string(x) + ",150 h 20 v 80 h -20 Z", black));
    }
    const std::string digits = std::to_string(number);
    // The start moves left from the middle of a Letter page by 700 pixels a digit: 1850 for "7",
    // 1150 for "12". It does not follow the width in the shape.
    leaf(c, text(digits, 2400, 2550 - 700 * float(digits.size()), 4000));
    leaf(c, text("Page " + digits, 150, 2250, 6300));
    c.endNode();
}

} // namespace QvTesting
