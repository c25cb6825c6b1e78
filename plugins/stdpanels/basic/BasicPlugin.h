// The Basic tab plug-in: the paper sizes, source and type, colour, copies, orientation and zoom
// of the document property sheet, the print-time prompts for missing job settings, and the Basic
// settings of print tickets. Its construction clears away the user's outdated customisation
// packages. It reads settings through the printer's UI host and changes them only through the
// host's transitions (the print-time "CancelJob" excepted).
#pragma once
#include "commonleftbox/CommonLeftBox.h"
#include "core/EventArg.h"
#include "core/Printer.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "forms/Form.h"
#include "host/PluginConstraint.h"
#include "model/UIHost.h"
#include "model/UIPlugin.h"
#include "paper/PaperSizeTable.h"
#include "paper/TabPaperDialog.h"
#include "previews/BitmapPreview.h"
#include "previews/MFPBitmap.h"
#include "resources/Image.h"
#include "services/Library.h"
#include "ticket/PTPlugin.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BasicPlugin : public Qvist::PTPlugin, public Qvist::UIPlugin {
public:
    // Called by createPlugin only; `name` is not used: the plug-in is always "basic".
    BasicPlugin(Qvist::Host& host, const std::string& name, Qvist::PropertyManager& settings,
                Qvist::SmartPtr<Qvist::Services::Library> library);
    ~BasicPlugin() override;

    void create() override {}
    void initialise() override {}
    // Adds the tab's documents and connects its set-up ("DocProp", and "PDC" even when disabled),
    // or connects the print-time prompt ("PrePrint", unless the job was cancelled).
    void configureUI(Qvist::SmartPtr<Qvist::XUL::GUI> gui) override;
    // True for a private job without its password: the print-time prompt must ask for it.
    bool rootlessActivation() override;
    std::string getName() const override { return "basic"; }
    Qvist::PluginConstraint& getConstraint() override { return constraint; }
    const Qvist::PluginConstraint& getConstraint() const override { return constraint; }

    // ---- Print tickets (BasicTicketWrite.cpp, BasicTicketRead.cpp) ----
    // The fragment "chrome://base/content/schema.xml", read once per process.
    Qvist::SmartPtr<Qvist::Dom::INode> getSchema() override;
    // The Basic settings as ticket elements for the level. The settings are normalised for the
    // fragment in place; what later plug-ins must see as it was is put back afterwards.
    Qvist::SmartPtr<Qvist::Dom::INode> convertPMtoPT(Qvist::Property& settings,
                                                     Qvist::PTLevel level) override;
    // A ticket (with the print system's "ns0000" for the driver's namespace) into the settings.
    void convertPTtoPM(Qvist::SmartPtr<Qvist::Dom::INode> ticket, Qvist::Property& settings) override;

    // ---- Print-time prompt (BasicPrintTime.cpp) ----
    void onPrintTime(Qvist::SmartPtr<Qvist::XUL::GUI> gui);

    // ---- Set-up (BasicSetup.cpp) ----
    // Finds the widgets, fills the custom paper entries, connects tables A and B.
    void onGuiBuilt(Qvist::SmartPtr<Qvist::XUL::GUI> gui);
    // ---- Second stage (BasicShow.cpp) ----
    // Connects table C at the first show of a set-up, then brings the page into line.
    void onShow(Qvist::EventArg<Qvist::XUL::Visible> event);
    void onColorChanged(Qvist::ModelSelectionChange& change);
    void onOrientationChanged(Qvist::ModelSelectionChange& change);
    void syncTextBox(Qvist::ModelSelectionChange& change);
    void onHelp(Qvist::EventArg<Qvist::XUL::TabPanel> event);

    // ---- Colour, copies and orientation (BasicColourCopies.cpp) ----
    void onColorSelected(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onCopiesChanged(Qvist::SmartPtr<Qvist::XUL::TextChangeEventArg> event);
    void onOrientationToggled(Qvist::EventArg<Qvist::XUL::Toggle> event);
    void onColourDetailsClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onGalwynModelChanged(Qvist::ModelSelectionChange& change);
    void onColorGroupChanged(Qvist::ModelSelectionChange& change);
    void onMaxNumCopiesChanged(Qvist::ModelSelectionChange& change);
    void onSheetCancelled(Qvist::EventArg<Qvist::XUL::TabPanel> event);
    // The printer's multi-string value; empty when it is absent or of another type.
    std::vector<std::wstring> readPrinterMultiString(const std::wstring& name);
    // Writes the printer's multi-string value; a refused write is logged and goes no further.
    void writePrinterMultiString(const std::wstring& name, const std::vector<std::wstring>& value);

    // ---- Drawers, paper types and driver margins (BasicDrawers.cpp) ----
    void onPaperSourceSelected(Qvist::ModelSelectionChange& change);
    void onCvNModelChanged(Qvist::ModelSelectionChange& change);
    // The driver margins in millimetres of the model's "PaperSize" (or "OriginalPaperSize"), all
    // 0 for a paper the margin document does not list; always true.
    bool getDriverMargins(float& left, float& right, float& top, float& bottom);
    bool getOriginalDriverMargins(float& left, float& right, float& top, float& bottom);

    // ---- Paper size and scaling (BasicPaperSize.cpp) ----
    void onPaperSizeEnableChanged(Qvist::ModelEnableChange& change);
    void onOriginalPaperSizeChanged(Qvist::ModelSelectionChange& change);
    void onPrintPaperSizeChanged(Qvist::ModelSelectionChange& change);
    void onCustomPaperSizeChanged(Qvist::ModelSelectionChange& change);
    void onManualScalingChanged(Qvist::ModelSelectionChange& change);
    void onManualScaleValueChanged(Qvist::ModelSelectionChange& change);
    void onLayoutFeatureChanged(Qvist::ModelSelectionChange& change);
    void onOriginalPaperSizePicked(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onPrintPaperSizePicked(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onManualScalingValueEdited(Qvist::SmartPtr<Qvist::XUL::TextChangeEventArg> event);
    void onManualScaleToggled(Qvist::EventArg<Qvist::XUL::Toggle> event);
    void onSheetAccepted(Qvist::EventArg<Qvist::XUL::TabPanel> event);
    void updatePaperSizeAndScale();

    // ---- Paper source, paper type and tab paper (BasicPaperSource.cpp) ----
    void onFeatureEnableChanged(Qvist::ModelEnableChange& change);
    void onThickPaperTypeForPostcardChanged(Qvist::ModelSelectionChange& change);
    void onFeatureSelectionChanged(Qvist::ModelSelectionChange& change);
    void onPaperSourceChanged(Qvist::ModelSelectionChange& change);
    void onBypassSourceChanged(Qvist::ModelSelectionChange& change);
    void onDrawerTabPaperChanged(Qvist::ModelSelectionChange& change);
    void onPaperSourcePicked(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onPaperTypePicked(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onListPicked(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onTabPaperSizePicked(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onProfileLoaded(Qvist::LoadProfileEventArg event);
    void onSetDefaults(Qvist::SetDefaultsEventArg event);
    void onTabPaperRequest(Qvist::EventArg<Qvist::XUL::Visible> event);

    // ---- Custom papers after an import (BasicImport.cpp) ----
    void onSettingsImported(Qvist::ImportExportEventArg event);

    // ---- Tab paper (BasicTabPaperRequest.cpp) ----
    // Queues one emission of signalTabPaperRequest on the paper type box's window; nothing
    // before that box has its peer.
    void postTabPaperRequest();

    // Deferred tab paper request, emitted only through postTabPaperRequest.
    Qvist::Signal<Qvist::EventArg<Qvist::XUL::Visible>> signalTabPaperRequest;

    // Told the name of each paper source, paper type and tab paper handler as it runs; empty in
    // the product. Tests see through it which of them ran, and in what order.
    std::function<void(const char*)> handlerProbe;

private:
    Qvist::UIHost& uiHost() { return dynamic_cast<Qvist::UIHost&>(getHost()); }
    // The host configuration's "UIMode".
    std::string uiMode();
    // The printer named by the configuration's `orvelle.printer.name`.
    Qvist::Printer configuredPrinter();
    // Removes the user's outdated customisation packages (BasicCustomisation.cpp).
    void cleanCustomisationPackages();
    // BasicSetup.cpp: the widget members, the feeder elements, the connections, the entries.
    void findWidgets();
    void showFeederElements(const std::string& modelSelection);
    void connectModelSignals();
    void connectWidgetSignals();
    void loadUserDataIcon();
    void addCustomPaperEntries();
    // BasicShow.cpp: table C, the scale box and the size labels of the custom entries.
    void connectShowSignals();
    void showScale();
    void labelCustomPaperEntries();
    // BasicPaperSize.cpp: the size of a paper by name, a custom form's or a standard paper's.
    std::optional<Qvist::PaperSize> paperSizeOf(const std::string& name, bool custom) const;
    // Shows or hides the widget with this id, when the page has it.
    void setWidgetVisible(const std::wstring& id, bool visible);
    void trace(const char* handler) {
        if (handlerProbe)
            handlerProbe(handler);
    }
    // The model's value of the feature as text.
    std::string modelText(const std::string& feature);
    // The tab paper dialog, made on first need with `reset`.
    Qvist::TabPaperDialog& tabPaper(bool reset);
    // Appends the entries of a custom form to both paper size lists, with the user-data icon
    // for a downloaded form.
    void appendCustomPaperEntries(Qvist::XUL::DefaultListData& original, Qvist::XUL::DefaultListData& print,
                                  const Qvist::Form& form, const std::wstring& label);
    // Runs the changes as one transition of the user's, which marks the page changed.
    void runUserTransition(Qvist::SmartPtr<Qvist::State::Transition> transition);

    // Whether the second stage has run since the set-up: table C and the remembered
    // "RulesBasedPrintings" belong to the first show.
    bool shownSinceSetup_ = false;
    // Whether the printer had "RulesBasedPrintings" when it was read: Cancel deletes it if not.
    bool rulesBasedPrintingsPresent_ = false;
    // The sizes of the printer's custom forms, for custom papers only.
    Qvist::PaperSizeTable paperSizes_;

public:
    // The tab paper dialog and its settings, made on first need and kept for the plug-in's life.
    Qvist::SmartPtr<Qvist::TabPaperDialog> tabPaperDialog;
    Qvist::PluginConstraint constraint{"basic"};
    Qvist::SmartPtr<Qvist::XUL::GUI> gui;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> originalPaperSizeList;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> printPaperSizeList;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> paperSourceList;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> paperTypeList;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> destinationList;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> colorList;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> tonerModeList;
    Qvist::SmartPtr<Qvist::XUL::StaticImage> tonerImage;
    Qvist::SmartPtr<Qvist::XUL::Label> tonerLabel;
    Qvist::SmartPtr<Qvist::XUL::TextBox> copiesBox;
    Qvist::SmartPtr<Qvist::XUL::RadioButton> portraitRadio;
    Qvist::SmartPtr<Qvist::XUL::RadioButton> landscapeRadio;
    Qvist::SmartPtr<Qvist::XUL::CheckBox> manualScaleCheck;
    Qvist::SmartPtr<Qvist::XUL::TextBox> manualScalingValueBox;
    Qvist::SmartPtr<Qvist::XUL::Button> colourDetailsButton;
    // The printer's custom paper forms the model family accepts.
    std::vector<Qvist::Form> customForms;
    Qvist::SmartPtr<Qvist::Image> userDataIcon;
    Qvist::Printer printer;
    Qvist::MFPBitmap devicePicture;
    std::vector<std::wstring> rulesBasedPrintings;
    std::string twinColorRenderMode;
    std::unique_ptr<Qvist::CommonLeftBox> leftBox;
    Qvist::BitmapPreview preview;
};
