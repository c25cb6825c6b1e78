// The host configuration of a printer: keys from the printer's driver information, the user's
// profile, the driver's configuration file and built-in defaults, each with its range and its
// brand and technology choices, and the choice of the PDL writer.
#pragma once
#include "core/Printer.h"
#include "properties/Property.h"

#include <string>
#include <vector>

namespace Qvist {

// The platform digit of this build's prefixes ("Qd6u", "Qd6g", "Qd6") and of its
// configuration file "Qd6u.xml"; 32-bit builds use 3.
constexpr int kPlatformDigit = 6;

// Fills `config` for the printer. Exceptions of the printer's queries, of path operations and
// of the property layer pass to the caller.
void loadDriverConfiguration(Printer printer, Property& config);
// The same for the build whose platform digit is `platformDigit`.
void loadDriverConfiguration(Printer printer, Property& config, int platformDigit);

// The rules that turn the values the configuration file gave (or did not give) into the
// configuration's switches, numbers, folders and writer keys. Lives only while the loader runs.
class DriverConfiguration {
public:
    DriverConfiguration(Property& config, std::string technology, std::string product, bool parsed);

    // Numeric defaults, model and feature switches, then the brand and technology keys.
    void applyDefaults();
    // The common settings folder and the main PDL writer.
    void applyCommonSettings();
    // The writer keys of each writer context ("pclxl", "ps", "pdf") the file opened.
    void applyWriterContexts();

    const std::vector<std::string>& getModelKeys() const { return modelKeys; }
    const std::vector<std::string>& getFeatureKeys() const { return featureKeys; }

private:
    // True only for the text "1".
    void setFlag(const std::string& key, Property& target);
    // A missing key takes the default; a value outside min..max, or one that cannot be read,
    // takes the default too (not the nearer bound).
    void setNumber(const std::string& key, int min, int max, int defaultValue, Property& target);
    // A configured folder other than the default is made below the user profile; when it
    // cannot be made the key takes the default.
    void setUserFolder(const std::string& key, const std::string& defaultValue, Property& target);
    void applyBrandAndTechnology();
    void selectWriter(const std::string& name, Property& target);

    bool parsed;
    std::string technology;
    std::string product;
    Property& config;
    std::vector<std::string> modelKeys;
    std::vector<std::string> featureKeys;
};

} // namespace Qvist
