// The printer's custom paper forms for one job: listed from the spooler the first time a sheet
// needs them and kept until the next job, so that the sheets of a job cost one listing.
#pragma once
#include "forms/Form.h"

#include <optional>
#include <string>
#include <vector>

class CustomFormsOfJob {
public:
    // The custom forms of the printer of that name; empty when it cannot be opened or has none.
    // The name of the first call of a job holds for the job.
    const std::vector<Qvist::Form>& forms(const std::string& printerName);
    // A new job lists them again.
    void forget() { forms_.reset(); }

private:
    std::optional<std::vector<Qvist::Form>> forms_;
};
