/*
 * Keeps one parsed tree paired with its source text, and compares texts under a lock to choose
 * between returning that tree and parsing again.
 */
#include "ticket/ParsedFragment.h"

namespace Qvist {

namespace {

std::string textOf(BackingStore& store) {
    size_t size = 0;
    if (const char* bytes = store.contiguousBytes(&size); bytes && size == store.size())
        return std::string(bytes, size);
    std::string text(store.size(), '\0');
    store.seekStart(0);
    text.resize(store.read(text.data(), text.size()));
    return text;
}

} // namespace

SmartPtr<Dom::INode> ParsedFragment::treeOf(SmartPtr<BackingStore> store, const Parse& parse) {
    std::string text = textOf(*store);
    std::lock_guard<std::mutex> guard(lock_);
    if (!tree_ || text != text_) {
        store->seekStart(0);
        tree_ = parse(store);
        // Stored only after the parse has returned, so a parse that throws leaves the old pair
        // intact.
        text_ = std::move(text);
    }
    return tree_;
}

} // namespace Qvist
