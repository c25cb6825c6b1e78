// The one-touch profiles plug-in: six template buttons that apply a stored settings profile in
// one click (the document property sheet's one-touch tab), their editor, and the choice of a
// template just before a job prints; for print tickets it converts its own features through
// the schema fragment of its package. It keeps no copy of the profile store: the template
// assignments live in the host configuration's "TEMPLATE_PROFILES", which the profile services
// fill from the user's profile list file.
#pragma once
#include "core/EventArg.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "host/Host.h"
#include "model/ImportExportEventArg.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/UIHost.h"
#include "model/UIPlugin.h"
#include "properties/PropertyManager.h"
#include "resources/Image.h"
#include "resources/RawImage.h"
#include "services/Library.h"
#include "ticket/PTPlugin.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/lists/ListDataEventArg.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {

// Where a template button is shown: on the one-touch tab (a click applies the profile), in the
// template editor (a click selects the button) or in the print-time dialog (a click chooses the
// profile for the job).
enum class TemplateKind { Tab, Editor, PrintDialog };

// Lays `overlay` over `base`: overlay pixels whose first `keySize` bytes equal `key` are
// transparent. The result has the base's id, the larger width and the larger height, and the key
// colour wherever neither picture has pixels. An overlay of another pixel format is converted to
// the base's where the image classes can; otherwise, and for a key longer than a pixel, the
// answer is a copy of the base (with a Warning). Null only when the base has no pixels.
SmartPtr<RawImage> composePicture(SmartPtr<Image> base, SmartPtr<Image> overlay, const char* key,
                                  size_t keySize);
// The overlays laid over the base in order, in one pass: the same picture as composePicture of
// each in turn over the result so far.
SmartPtr<RawImage> composePictures(SmartPtr<Image> base, const std::vector<SmartPtr<Image>>& overlays,
                                   const char* key, size_t keySize);

class OneTouchPlugin : public UIPlugin, public PTPlugin {
public:
    // The buttons' size, as they are made and whenever they are laid out.
    static constexpr unsigned kButtonWidth = 166;
    static constexpr unsigned kButtonHeight = 190;

    OneTouchPlugin(Host& host, PropertyManager& settings, const std::string& name,
                   SmartPtr<Services::Library> library);
    ~OneTouchPlugin() override;

    void create() override {}
    void initialise() override {}
    // By the host's "UIMode": the one-touch tab ("DocProp", and "PDC" even when disabled) or the
    // print-time choice ("PrePrint", unless the job is cancelled or the choice is off).
    void configureUI(SmartPtr<XUL::GUI> gui) override;
    // True when the plug-in is enabled and the model's "OneTouchShowDlg" is the text "True": the
    // print-time choice is then asked for.
    bool rootlessActivation() override;

    // ---- Print tickets ----
    SmartPtr<Dom::INode> getSchema() override;
    // A "PrintTicket" element in "psk" with the fragment's features for the settings.
    SmartPtr<Dom::INode> convertPMtoPT(Property& properties, PTLevel level) override;
    void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& properties) override;

    // ---- Shared members ----
    // Shows the plug-in's help when the one-touch page is the selected page of the root panel.
    void onHelp(EventArg<XUL::TabPanel> arg);
    // Whether the sheet showing the tab was opened from the control panel by an administrator.
    bool isControlPanelTab();
    // The editor's Cancel: back to the undo mark the editor set when it opened.
    void revertModel(XUL::SubDialogEventArg& arg);
    // The OK of the editor's delete confirmation.
    void onConfirmOk(XUL::SubDialogEventArg& arg);

    // ---- The tab (OneTouchTab.cpp) ----
    // Connects the tab's widgets, the model's features and the host's signals once it is built.
    void onTabGuiBuilt(SmartPtr<XUL::GUI> built);
    // Rebuilds the buttons from the profile list each time the tab is shown.
    void onTabPageShown(EventArg<XUL::Visible> arg);
    // "OneTouchShowDlg" (the print-time choice) and "MaxNumCopies" (the copies limit).
    void onTabModelSelectionChanged(ModelSelectionChange& change);
    void onShowAtPrintToggled(EventArg<XUL::Toggle> arg);
    void onProfileListChanged(XUL::ListDataEventArg arg);
    // Enables the tab buttons that have a profile and disables the others.
    void enableAssignedButtons(SmartPtr<XUL::Visible> container);
    // The tab buttons' state from the print-time check box.
    void updateTemplateButtonsEnabled();
    // The range of the copies box and its label for the model's "MaxNumCopies", in `owner`.
    void applyCopiesLimit(SmartPtr<XUL::GUI> owner, const std::string& maxNumCopies);

    // ---- Tab and editor handlers (TabHandlers.cpp) ----
    void onCopiesCheckToggled(EventArg<XUL::Toggle> arg);
    void onCopiesTextChanged(SmartPtr<XUL::TextChangeEventArg> arg);
    void onTemplateCopiesChanged(ModelSelectionChange& change);
    void onChkNumberOfCopiesChanged(ModelSelectionChange& change);
    void onChkNumberOfCopiesEnableChanged(ModelEnableChange& change);
    void onShowDlgEnableChanged(ModelEnableChange& change);
    // Unticks and disables the print-time check box when no button has a profile.
    void updateTemplateDialogCheckBox();

    // ---- Template store (TemplateStore.cpp) ----
    // The editing copy from the configuration's "TEMPLATE_PROFILES".
    void loadEditedTemplates();
    // The editing copy into the configuration and, with the whole profile list, the user's file.
    void saveTemplateProfiles();
    // The tab's buttons, the configuration and the print-time check box from the editing copy,
    // then the save.
    void applyTemplateAssignments();
    void onConfigurationImported(ImportExportEventArg arg);

    // ---- The print-time choice (PrintTimeChoice.cpp) ----
    void onPrePrintGuiBuilt(SmartPtr<XUL::GUI> built);

    // ---- Template buttons (TemplateButtons.cpp) ----
    // Builds the button of `key` from the profile entry, or refreshes the kind's existing one.
    SmartPtr<XUL::Button> makeTemplateButton(const std::string& key, SmartPtr<Dom::INode> entry,
                                             TemplateKind kind);
    // The button of a key without profile: built from the "None" entry, always disabled.
    SmartPtr<XUL::Button> makeEmptyTemplateButton(const std::string& key, TemplateKind kind);
    // The kind's buttons, in a three-column grid, for the assignments of "TEMPLATE_PROFILES".
    void fillTemplateButtons(SmartPtr<XUL::Visible> container, TemplateKind kind);
    // The button's picture: the entry's preview layers composed over the default picture.
    void setTemplatePicture(SmartPtr<XUL::Button> button, SmartPtr<Dom::INode> entry);

    // ---- The editor (TemplateEditor.cpp) ----
    void openTemplateEditor(EventArg<XUL::Button> arg);
    void onEditorAddOrDelete(EventArg<XUL::Button> arg);
    void onEditorOk(XUL::SubDialogEventArg& arg);

    // ---- Handlers the template buttons connect ----
    void onTemplateButtonClicked(EventArg<XUL::Button> arg);
    void onTabButtonShown(EventArg<XUL::Visible> arg);
    void onEditorTemplateButtonClicked(EventArg<XUL::Button> arg);
    void onPrintTemplateButtonClicked(EventArg<XUL::Button> arg);

    // Told the name of each handler as it runs; empty in the product. Tests see through it
    // which handlers a widget reaches.
    std::function<void(const char*)> handlerProbe;

    SmartPtr<XUL::GUI> gui;
    SmartPtr<XUL::GUI> editorGui;
    SmartPtr<XUL::Visible> editorSelection;
    std::array<SmartPtr<XUL::Button>, 6> tabTemplateButtons;
    std::map<std::string, std::string> editedTemplates;
    std::map<std::string, SmartPtr<XUL::Button>> tabButtonsByKey;
    std::map<std::string, SmartPtr<XUL::Button>> editorButtonsByKey;
    PropertyManager monoPictureNames;
    bool deleteConfirmed = false;
    int lastTemplateCopies = 1;

private:
    UIHost& uiHost() { return dynamic_cast<UIHost&>(getHost()); }
    // The host configuration's "UIMode".
    std::string uiMode();
    // The colour preview pictures' black-and-white counterparts (MonoPictureNames.cpp).
    void fillMonoPictureNames();
    void trace(const char* handler) {
        if (handlerProbe)
            handlerProbe(handler);
    }
    // Runs one transition of the changes as a user's, marking the sheet changed.
    void runTransition(std::initializer_list<std::pair<const char*, PropertyValue>> changes);
    // The model's value of the feature as text.
    std::string modelText(const std::string& feature);
    template <class Kind> SmartPtr<Kind> widget(SmartPtr<XUL::GUI> owner, const wchar_t* id) {
        return owner ? SmartPtr<Kind>(dynamic_cast<Kind*>(owner->findComponent(id).get())) : nullptr;
    }
    // Looks the six tab buttons up in `gui` when none is kept yet.
    void findTabButtons();
    // The tab buttons enabled or disabled, and "tmpl_buttons" drawn again.
    void setTabButtonsEnabled(bool enabled);
    // The picture at the address, decoded once: the toolkit keeps the file, this its pixels.
    SmartPtr<Image> decodedPicture(SmartPtr<Image> picture);
    std::map<const Image*, std::pair<SmartPtr<Image>, SmartPtr<Image>>> decodedPictures_;
    // Whether the tab buttons may ever be enabled: not from the control panel, not in "PDC" mode.
    bool buttonsMayBeEnabled();
    // The button's enabled state and click connection on the tab.
    void applyTabRule(XUL::Button& button, bool isNew, const std::wstring& label);
};

} // namespace Qvist
