// The two connections of a list widget to the model it shows, so that giving the model up ends
// them and events of the old model never reach the rows of the new one.
#pragma once
#include "ui/components/lists/ListData.h"

namespace Qvist::XUL {

class ListDataLink {
public:
    // Connects the selection handler, then the content handler.
    template <class T>
    void connect(ListData& data, T* target, void (T::*onSelection)(ListDataEventArg),
                 void (T::*onContent)(ListDataEventArg)) {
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
    ListData* data_ = nullptr;
    void* selection_ = nullptr;
    void* content_ = nullptr;
};

} // namespace Qvist::XUL
