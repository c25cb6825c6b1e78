// The common left box's part of the print ticket on tickets of 10, 1,000 and 10,000 features,
// the overlay fragment last: reading it back (PTtoPM) and writing it (PMtoPT), against a plain
// walk over the same root's children comparing the same attribute texts.
#include "commonleftbox/CommonLeftBox.h"
#include "dom/Attribute.h"
#include "dom/Node.h"
#include "properties/Property.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Qvist;

SmartPtr<Dom::INode> node(const char* name, const std::string& nameAttribute) {
    SmartPtr<Dom::INode> n(new Dom::Node(name, "", "psf"));
    n->setAttr("name", Dom::Attribute(nameAttribute));
    return n;
}

// A ticket as the print system returns it: `features` other features, then the fragment.
SmartPtr<Dom::INode> ticket(int features) {
    SmartPtr<Dom::INode> root(new Dom::Node("PrintTicket", "", "psf"));
    for (int i = 0; i < features - 1; ++i)
        root->addChild(node("Feature", "psk:Feature" + std::to_string(i)));
    SmartPtr<Dom::INode> value(new Dom::Node("Value", "", "psf"));
    value->setAttr("value", Dom::Attribute("logo.ovl"));
    SmartPtr<Dom::INode> destination = node("ScoredProperty", "ns0000:OverlayFileDestination");
    destination->addChild(value);
    SmartPtr<Dom::INode> option = node("Option", "ns0000:OverlayFile");
    option->addChild(destination);
    SmartPtr<Dom::INode> printJob = node("Feature", "ns0000:Destination");
    printJob->addChild(option);
    SmartPtr<Dom::INode> jobType = node("Feature", "ns0000:JobPrintType");
    jobType->addChild(printJob);
    root->addChild(jobType);
    return root;
}

void PTtoPM(benchmark::State& state) {
    SmartPtr<Dom::INode> root = ticket(static_cast<int>(state.range(0)));
    CommonLeftBox box;
    for (auto _ : state) {
        Property settings;
        box.PTtoPM(root, settings);
        benchmark::DoNotOptimize(settings);
    }
    state.SetComplexityN(state.range(0));
}

void PMtoPT(benchmark::State& state) {
    SmartPtr<Dom::INode> root = ticket(static_cast<int>(state.range(0)));
    CommonLeftBox box;
    Property settings;
    settings["PrintJob"] = "Overlay";
    settings["OverlayDestFileName"] = "logo.ovl";
    for (auto _ : state) {
        box.PMtoPT(root, settings);
        root->removeChild(root->getNumChildren() - 1);
    }
    state.SetComplexityN(state.range(0));
}

// The reference: the same walk over the root's children, the same attribute text compared.
void PlainWalk(benchmark::State& state) {
    SmartPtr<Dom::INode> root = ticket(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t found = 0;
        for (size_t i = 0; i < root->getNumChildren(); ++i) {
            SmartPtr<Dom::INode> child = root->getChild(i);
            if (child->getName() == "Feature" && child->containsAttr("name") &&
                child->getAttr("name").toString() == "ns0000:JobPrintType")
                found = i;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(PTtoPM)->Arg(10)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(PMtoPT)->Arg(10)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(PlainWalk)->Arg(10)->Arg(1000)->Arg(10000)->Complexity();

} // namespace

BENCHMARK_MAIN();
