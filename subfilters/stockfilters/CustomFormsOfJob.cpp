/*
 * Lists a printer's forms on first use.
 */
#include "CustomFormsOfJob.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "forms/Forms.h"

const std::vector<Qvist::Form>& CustomFormsOfJob::forms(const std::string& printerName) {
    // An empty list is kept too, and not fetched again.
    if (!forms_)
        forms_ = Qvist::getCustomForms(Qvist::Printer(Qvist::widen(printerName)));
    return *forms_;
}
