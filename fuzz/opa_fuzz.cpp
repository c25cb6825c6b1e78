// Job archives from arbitrary bytes: every form, every part and every resource the archive
// names is read, and the reader either fails or delivers the archive's events, never reading
// past the input or allocating what the input only claims to hold, nor taking more from its
// parts than its budget, however many pages name one part.
#include "core/BackingStore.h"
#include "dom/INode.h"
#include "fuzz/support/FuzzSupport.h"
#include "services/OPAProcessor.h"
#include "services/OPAReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Walks every page it is given, so that each rebuilt node and attribute is touched.
class Walker : public Qvist::Services::OPAProcessor {
public:
    void sendNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override {
        if (!node)
            return;
        std::vector<Qvist::SmartPtr<Qvist::Dom::INode>> work{node};
        while (!work.empty()) {
            Qvist::SmartPtr<Qvist::Dom::INode> n = work.back();
            work.pop_back();
            for (int i = 0; i < n->getAttrNum(); ++i)
                (void)n->getAttr(i).serialise();
            for (size_t i = 0; i < n->getNumChildren(); ++i)
                work.push_back(n->getChild(i));
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> archive(new Qvist::BackingStore(0, nullptr));
    archive->write(reinterpret_cast<const char*>(data), size);
    Walker walker;
    // A budget well below the reader's default, so an input that reads up to it stays within the
    // run's time-out; the default is the same rule with a larger figure.
    constexpr uint64_t kBudget = 16u << 20;
    Qvist::SmartPtr<Qvist::Services::OPAReader> reader(new Qvist::Services::OPAReader(kBudget));
    reader->read(archive, &walker);
    QvFuzz::check(reader->bytesRead() <= kBudget);
    return 0;
}
