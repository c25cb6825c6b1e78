// The layered settings preview of a property page: one picture element per setting group of a
// preview document (paper and n-up layout, borders, folding, staples, punch holes, print job,
// scaling, copy handling, watermark, overlay, security pattern, covers, inserts) and four labels,
// each shown from the preview tables by the model's current settings whenever a setting its
// layer depends on changes.
#pragma once
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/ModelSelectionChange.h"
#include "properties/PropertyManager.h"

#include <string>
#include <vector>

namespace Qvist {

class Model;
class UIHost;
namespace XUL {
class DocumentRef;
class GUI;
class Toolkit;
class Visible;
} // namespace XUL

class BitmapPreview : public SignalTarget {
public:
    BitmapPreview();
    ~BitmapPreview() override;

    // Binds the preview to the document reference `pageName` of `gui`: builds the tables and
    // connects the layer handlers to the model. Without such a document nothing is bound; a
    // second set-up of a bound preview changes nothing.
    void setup(UIHost& host, SmartPtr<XUL::GUI> gui, std::string pageName);

    // The features the handlers are connected to, in connection order (77 once bound).
    const std::vector<std::string>& connectedFeatures() const { return connected_; }
    bool isBound() const { return previewDocument != nullptr; }

protected:
    // Shows chrome://base/content/bitmaps/<file> in the image element `id`, when the document
    // has one. Virtual so that a test can see what each layer is given.
    virtual void updateImage(const std::string& file, const std::wstring& id);
    // The label `id` shows the label table's text for the key's current value (the key itself
    // when the table has no such group; an empty text when the group lacks the value).
    void updateLabel(const std::string& key, const std::wstring& id);
    // "Orientation" with the reversed orientations read as their plain ones.
    std::string GetOrientation();
    // The orientation of the sheet: turned for 2, 6 and 8 pages per sheet.
    std::string nupOrientation();
    // Redraws "preview_stack".
    void redrawStack();
    void buildBitmapList();

    void onModelPaperSizeChange(ModelSelectionChange& change);
    void onModelMainPaperChange(ModelSelectionChange& change);
    void onModelNupBordersChange(ModelSelectionChange& change);
    void onModelFoldingChange(ModelSelectionChange& change);
    void onModelStapleChange(ModelSelectionChange& change);
    void onModelHolePunchChange(ModelSelectionChange& change);
    void onModelPrintJobChange(ModelSelectionChange& change);
    void onModelManualScaleChange(ModelSelectionChange& change);
    void onModelCopyHandlingChange(ModelSelectionChange& change);
    void onModelWatermarkChange(ModelSelectionChange& change);
    void onModelOverlayChange(ModelSelectionChange& change);
    void onModelHSPChange(ModelSelectionChange& change);
    void onModelFrontCoverChange(ModelSelectionChange& change);
    void onModelInsertPagesChange(ModelSelectionChange& change);
    void onModelInterleavePagesChange(ModelSelectionChange& change);
    void onModelBackCoverChange(ModelSelectionChange& change);

    // The text of the model's current value of a feature.
    std::string value(const std::string& feature);
    // The file the bitmap table names under the path; "red.bmp" for no entry.
    std::string lookup(const std::vector<std::string>& path) const;
    // "Disabled" without n-up, else "Enabled": whether a fold takes part in the layout.
    std::string foldUse();
    // The scheduled time as "D/M/YYYY H:MM AM"; the setting's text itself when it holds no time.
    std::string scheduledTimeText();
    // The inserted or interleaved sheets' layer and the document layer under them.
    void showSheetsBetween(bool on, const char* portraitFile, const char* landscapeFile, const wchar_t* layer,
                           const wchar_t* documentLayer);

    SmartPtr<Model> model;
    SmartPtr<XUL::Toolkit> toolkit;
    SmartPtr<XUL::GUI> gui;
    // The process's preview tables, once set up.
    const PropertyManager* bitmapList = nullptr;
    const PropertyManager* labelList = nullptr;
    SmartPtr<XUL::DocumentRef> previewDocument;
    SmartPtr<XUL::Visible> previewStack;

private:
    using Handler = void (BitmapPreview::*)(ModelSelectionChange&);
    void connect(const char* feature, Handler handler);

    std::vector<std::string> connected_;
};

} // namespace Qvist
