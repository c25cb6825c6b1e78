// The template editor: the dialog in which the user assigns profiles to the six template buttons.
#include "OneTouchPlugin.h"

namespace Qvist {

void OneTouchPlugin::openTemplateEditor(EventArg<XUL::Button>) {}

void OneTouchPlugin::onEditorAddOrDelete(EventArg<XUL::Button>) {}

void OneTouchPlugin::onEditorOk(XUL::SubDialogEventArg&) {}

} // namespace Qvist
