// "tandemprint", a subfilter of the per-page stage that never takes part in the page work: at
// the start of a job it sends the job's printer data to other printers as well as, or instead
// of, the printer the job was sent to. Tandem printing follows a configuration (the job's
// "TandemConfigFile", else the stored one when it is always to be used): "Split" gives each of
// its two printers its own count of copies, any other mode all copies to both. Alternative and
// eco printing relay the whole job to one printer. For each printer but the current one the
// job's writer library is registered again on a spooler stream to that printer, and the writers
// not wanted are removed; a printer that cannot take the job keeps no entry.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "properties/Property.h"

#include <string>

class SubfilterTandemPrint : public Qvist::SubfilterCore {
public:
    explicit SubfilterTandemPrint(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterTandemPrint() override;

    void startJob() override;

    // The most copies one printer is given.
    static constexpr int kMostCopies = 999;

private:
    bool applyConfigFile(const std::wstring& file);
    bool applyStoredConfig();
    bool setupWriters(const Qvist::Property& configuration);
    // The writer registered on a spooler stream to the printer, given the copies; null when the
    // printer cannot take the job or the library gives no writer.
    Qvist::SmartPtr<Qvist::SubfilterCore> redirectTo(const std::wstring& printer, int copies);
    bool insideUserFolder(const std::wstring& file) const;

    std::wstring writerLibrary; // set at each job start
    bool processed = false;     // a configuration has been put into effect; never cleared
};
