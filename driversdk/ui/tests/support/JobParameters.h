// The rendering side's reading of a job's parameters text: the decimal byte count n, the n bytes
// of the settings document, and n again.
#pragma once
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "properties/PropertyManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace QvTesting {

// The document framed by the parameters text; a failure when the frame does not hold.
inline std::string documentOfParameters(const std::wstring& parameters) {
    const std::string text = Qvist::narrow(parameters);
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    if (digits == 0) {
        ADD_FAILURE() << "no byte count in front: " << text.substr(0, 40);
        return {};
    }
    const std::string count = text.substr(0, digits);
    const size_t n = std::stoul(count);
    if (text.size() != digits + n + digits || text.compare(digits + n, digits, count) != 0) {
        ADD_FAILURE() << "the text is not n, n bytes and n (n = " << n << ", length " << text.size() << ")";
        return {};
    }
    return text.substr(digits, n);
}

inline Qvist::PropertyManager settingsOfDocument(const std::string& document) {
    Qvist::PropertyManager settings;
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    store->write(document.data(), document.size());
    store->seekStart(0);
    EXPECT_TRUE(settings.load(store)) << document.substr(0, 200);
    return settings;
}

inline Qvist::PropertyManager settingsOfParameters(const std::wstring& parameters) {
    return settingsOfDocument(documentOfParameters(parameters));
}

} // namespace QvTesting
