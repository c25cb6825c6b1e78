// The exported scope of a page (over its nodes), a document (over its pages) or a job (over
// its documents): a link to another scope, named texts and children. Nothing in the system
// creates one; the plug-in host's scope operations give none.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/Node.h"

#include <map>
#include <string>
#include <vector>

namespace Qvist::Dom {

template <class T> class Scope : public virtual RefCount {
public:
    explicit Scope(Scope* other) : other_(other) {}
    ~Scope() override {
        children_.clear();
        values_.clear();
    }

private:
    [[maybe_unused]] Scope* other_;
    std::map<std::string, std::string> values_;
    std::vector<SmartPtr<T>> children_;
};

using PageScope = Scope<Node>;
using DocumentScope = Scope<PageScope>;
using JobScope = Scope<DocumentScope>;

extern template class Scope<Node>;
extern template class Scope<PageScope>;
extern template class Scope<DocumentScope>;

} // namespace Qvist::Dom
