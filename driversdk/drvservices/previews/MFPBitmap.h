// The device picture of a tab: the printer model's picture with a layer per fitted unit, each
// drawer labelled with the short name of its paper and marked with its paper type, drawn from the
// device-picture table "chrome://base/content/mfpbitmap.xml" by the model's current settings.
// Its redraws of the layer stack are deferred to the UI thread's message loop.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/ModelSelectionChange.h"
#include "properties/PropertyManager.h"
#include "ui/components/base/MouseEventArg.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class Model;
class UIHost;
namespace XUL {
class GUI;
class Visible;
} // namespace XUL

class MFPBitmap : public SignalTarget {
public:
    // A clickable part of the picture: a press selects `value` for `feature` ("PaperSource" for a
    // drawer, "Destination" for an output tray). Edges in pixels of "basic_mfp_bitmap_region",
    // right and bottom exclusive.
    struct Region {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        std::string feature;
        std::string value;
    };

    MFPBitmap();
    ~MFPBitmap() override;

    // Binds the picture to the host and the tab's built GUI, loads the table and connects the
    // handlers (and in document properties the clicks). Once per picture.
    void setup(UIHost& host, SmartPtr<XUL::GUI> gui);

    // The features the handlers are connected to, in connection order.
    const std::vector<std::string>& connectedFeatures() const { return connected_; }

protected:
    // The node the keys lead to, a missing key skipped (the walk stays where it is).
    const Property& lookup(const std::vector<std::string>& keys) const;
    // Shows bitmaps/<file> ("red.bmp" for "0" or nothing) in the image `id`, then asks for a redraw.
    virtual void setImage(const std::wstring& id, const std::wstring& file);
    // Asks the stack's peer to redraw it later; nothing while the stack is not realised.
    void delayValidate();
    void doValidate(EventArg<XUL::Visible> arg);
    // The short name of a paper size shown in a drawer label; "0" for none.
    std::wstring abbrPaperName(const std::string& family, const std::string& paperSize);

    void updateMFP(ModelSelectionChange& change);
    void updateRegions(ModelSelectionChange& change);
    void regionClicked(XUL::MouseEventArg arg);
    void updateFinisher(ModelSelectionChange& change);
    void updateDrawers(ModelSelectionChange& change);
    void updateELCF(ModelSelectionChange& change);
    void updateDrawerPaperType(ModelSelectionChange& change);
    void updateDrawerPaperSize(ModelSelectionChange& change);
    void updateCustomSizeMarks(ModelSelectionChange& change);
    void updateCustomDrawerPaperSize(ModelSelectionChange& change);
    void updateELCFPaperType(ModelSelectionChange& change);
    void updateELCFPaperSize(ModelSelectionChange& change);
    void updateAttributeImage(ModelSelectionChange& change);
    void updatePaperSource(ModelSelectionChange& change);
    void updateDestination(ModelSelectionChange& change);

    std::string value(const std::string& feature) const;
    // The family's variant: the value of the family's name followed by "Model".
    std::string variant(const std::string& family) const;
    // "None" without a hole punch, else "Punch".
    std::string punchKey() const;
    // "Inserter" for an inserter fitted ("True"), else the setting as it is.
    std::string inserterKey() const;
    // Whether the drawer source is fitted in the family's variant and drawer configuration.
    bool available(const std::string& family, const std::string& source) const;
    // The label `id` shows the text ("0" as nothing), then a redraw is asked for.
    void showLabel(const std::wstring& id, const std::wstring& text);
    void updateCustomSizeMark(const std::string& drawer, const std::string& customSize);

    Signal<EventArg<XUL::Visible>> validateSignal;
    PropertyManager pictureTable;
    std::vector<Region> regions;
    UIHost* host = nullptr;
    SmartPtr<Model> model;
    SmartPtr<XUL::GUI> gui;
    SmartPtr<XUL::Visible> stack;

private:
    class Relay;
    using Handler = void (MFPBitmap::*)(ModelSelectionChange&);
    void connect(const char* feature, Handler handler);
    void loadTable();
    void showLomarisLabels();
    // Appends a region from a rectangle text of exactly four integers; other texts make none.
    void addRegion(const std::string& rectangle, const std::string& feature, const std::string& value);

    // Queued redraws reach the picture through this; the destructor cuts it.
    SmartPtr<Relay> relay_;
    std::vector<std::string> connected_;
};

} // namespace Qvist
