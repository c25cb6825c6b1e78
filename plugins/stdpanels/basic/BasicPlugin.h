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
#include "ui/components/statics/Label.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/TextBox.h"
#include "ui/xul/GUI.h"

#include <memory>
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

    // ---- Print tickets ----
    // The fragment of "chrome://base/content/schema.xml" (an empty one while the package has none).
    Qvist::SmartPtr<Qvist::Dom::INode> getSchema() override;
    // The Basic settings contribute nothing to tickets yet, and read nothing back.
    Qvist::SmartPtr<Qvist::Dom::INode> convertPMtoPT(Qvist::Property& settings,
                                                     Qvist::PTLevel level) override;
    void convertPTtoPM(Qvist::SmartPtr<Qvist::Dom::INode> ticket, Qvist::Property& settings) override;

    // ---- Print-time prompt (BasicPrintTime.cpp) ----
    void onPrintTime(Qvist::SmartPtr<Qvist::XUL::GUI> gui);

    // ---- Set-up (BasicSetup.cpp) ----
    void onGuiBuilt(Qvist::SmartPtr<Qvist::XUL::GUI> gui);

    // ---- Tab paper (BasicTabPaperRequest.cpp) ----
    // Queues one emission of signalTabPaperRequest on the paper type box's window; nothing
    // before that box has its peer.
    void postTabPaperRequest();

    // Deferred tab paper request, emitted only through postTabPaperRequest.
    Qvist::Signal<Qvist::EventArg<Qvist::XUL::Visible>> signalTabPaperRequest;

private:
    Qvist::UIHost& uiHost() { return dynamic_cast<Qvist::UIHost&>(getHost()); }
    // The host configuration's "UIMode".
    std::string uiMode();
    // Removes the user's outdated customisation packages (BasicCustomisation.cpp).
    void cleanCustomisationPackages();

public:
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
