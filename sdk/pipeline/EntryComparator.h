// The ordering of subfilters by a table of weights keyed by lower-case subfilter name: named
// subfilters first, by ascending weight, then the others by lower-cased name. Usable as the
// comparison of a standard sort; subfilters move their own place by writing weights into the
// table while the pipeline is configured.
#pragma once
#include "core/SmartPtr.h"

#include <cstddef>
#include <map>
#include <string>

namespace Qvist {

class SubfilterCore;

class EntryComparator {
public:
    // Looked up with lower-cased names: a name entered with capitals is never found. Indexing
    // it with an absent name enters that name with weight 0.
    std::map<std::string, size_t> weights;

    // Adds the name or replaces its weight; the name is kept exactly as given.
    void addWeight(std::string name, size_t weight);
    // Whether `a` goes before `b`. Equal weights, and equal lower-cased names without
    // weights, compare neither way.
    bool operator()(SmartPtr<SubfilterCore> a, SmartPtr<SubfilterCore> b) const;
};

} // namespace Qvist
