#include "pipeline/EntryComparator.h"

#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <utility>

namespace Qvist {

namespace {

// ASCII letters only, whatever the process locale: weights are keyed by ASCII names.
std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

void EntryComparator::addWeight(std::string name, size_t weight) {
    weights[std::move(name)] = weight;
}

bool EntryComparator::operator()(SmartPtr<SubfilterCore> a, SmartPtr<SubfilterCore> b) const {
    std::string nameA = asciiLower(a->getName());
    std::string nameB = asciiLower(b->getName());
    auto weightA = weights.find(nameA);
    auto weightB = weights.find(nameB);
    bool foundA = weightA != weights.end();
    bool foundB = weightB != weights.end();
    if (foundA && foundB)
        return weightA->second < weightB->second;
    if (foundA != foundB)
        return foundA;
    return nameA < nameB;
}

} // namespace Qvist
