// What the benchmarks of the page road need around a writer: a stream that keeps what it is
// given until flushed, and page-model nodes by element name.
#pragma once
#include "core/OutputStream.h"
#include "dom/NodeFactory.h"

#include <string>

namespace QvBench {

class MemoryStream : public Qvist::OutputStream {
public:
    size_t write(const char* data, size_t length) override {
        bytes.append(data, length);
        return length;
    }
    using OutputStream::write;
    void flush() override { bytes.clear(); }
    std::string bytes;
};

template <class T> Qvist::SmartPtr<T> make(const std::string& name) {
    Qvist::SmartPtr<Qvist::Dom::INode> node =
        Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name);
    return Qvist::SmartPtr<T>(dynamic_cast<T*>(node.get()));
}

} // namespace QvBench
