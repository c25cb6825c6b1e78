// What every widget showing a ListData shares: the model, the two connections to it, keeping
// the peer's rows in step, and the attributes read from the model. `P` is the peer interface,
// with insert, remove, update and setSelectedIndex; `M` the model interface and `D` the model
// made when none is given.
#pragma once
#include "core/SignalTarget.h"
#include "ui/components/base/Visible.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListAttributes.h"
#include "ui/components/lists/ListData.h"
#include "ui/components/lists/ListDataLink.h"
#include "ui/components/lists/ListPeerSync.h"

#include <string>

namespace Qvist::XUL {

template <class P, class M = ListData, class D = DefaultListData>
class ListWidget : public Visible, public SignalTarget {
public:
    ~ListWidget() override { link_.disconnect(); }

    std::wstring getAttribute(const std::wstring& key) override {
        if (auto value = ListAttributes::get(*data, key))
            return *value;
        return Visible::getAttribute(key);
    }
    void* getObjectAttribute(const std::wstring& key) override {
        return ListAttributes::getObject(*data, key);
    }

    SmartPtr<M> getData() const { return data; }
    // Replaces the model: the peer's rows of the old model are taken out, the two connections
    // move to the new model, and its entries are inserted (and updated, unless the widget says
    // otherwise). A null model is replaced by an empty one.
    void setData(SmartPtr<M> newData) {
        P* p = typedPeer();
        if (p)
            ListPeerSync::empty(*p, data->size());
        link_.disconnect();
        data = orEmpty(newData);
        connect();
        if (p)
            ListPeerSync::fill(*p, *data, updateAfterSwap_);
    }

protected:
    ListWidget(SmartPtr<Toolkit> toolkit, SmartPtr<M> model, bool updateAfterSwap = true)
        : Visible(toolkit), data(orEmpty(model)), updateAfterSwap_(updateAfterSwap) {
        connect();
    }

    P* typedPeer() const { return dynamic_cast<P*>(peer.get()); }
    // Creates the peer of `kind` and inserts every entry (each followed by an update when
    // asked), then the selection.
    P* realiseRows(const std::string& kind, bool updateEach) {
        peer = constructPeer(kind);
        P* p = typedPeer();
        if (p)
            ListPeerSync::fill(*p, *data, updateEach);
        return p;
    }

    SmartPtr<M> data;

private:
    static SmartPtr<M> orEmpty(SmartPtr<M> model) { return model ? model : SmartPtr<M>(new D); }
    void connect() { link_.connect(*data, this, &ListWidget::updateSelection, &ListWidget::updateContent); }
    void updateSelection(ListDataEventArg arg) {
        if (P* p = typedPeer(); p && arg.type == SelectionChanged)
            p->setSelectedIndex(arg.index);
    }
    void updateContent(ListDataEventArg arg) {
        if (P* p = typedPeer())
            ListPeerSync::applyContent(*p, *data, arg);
    }

    ListDataLink link_;
    bool updateAfterSwap_;
};

} // namespace Qvist::XUL
