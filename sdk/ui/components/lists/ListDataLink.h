// The two connections of a list widget to the model it shows, so that giving the model up ends
// them and events of the old model never reach the rows of the new one. `M` is a model with
// the signals onSelectionChange and onContentChange.
#pragma once
#include "ui/components/lists/ListData.h"

namespace Qvist::XUL {

template <class M> class BasicListDataLink {
public:
    // Connects the selection handler, then the content handler.
    template <class T, class Arg>
    void connect(M& data, T* target, void (T::*onSelection)(Arg), void (T::*onContent)(Arg)) {
        disconnect();
        data_ = &data;
        selection_ = data.onSelectionChange.connect(target, onSelection);
        content_ = data.onContentChange.connect(target, onContent);
    }
    // Ends both connections; the model must still be alive (the widget holds it).
    void disconnect() {
        if (!data_)
            return;
        data_->onSelectionChange.disconnect(selection_);
        data_->onContentChange.disconnect(content_);
        data_ = nullptr;
    }

private:
    M* data_ = nullptr;
    void* selection_ = nullptr;
    void* content_ = nullptr;
};

using ListDataLink = BasicListDataLink<ListData>;

} // namespace Qvist::XUL
