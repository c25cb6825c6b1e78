// A credential helper that records what the UI host asks of it: the printer and folder it was
// made for, the identification flag, each merge and each store. Installed for one test by the guard.
#pragma once
#include "pwdutils/PWdUtilHelper.h"

#include <memory>
#include <string>

namespace QvTesting {

struct PWdUtilRecord {
    std::wstring printerName;
    std::wstring userFolder;
    int made = 0;
    int pastrelCalls = 0;
    bool pastrel = false;
    int merges = 0;
    int stores = 0;
};

class RecordingPWdUtilHelper : public Qvist::PWdUtilHelper {
public:
    RecordingPWdUtilHelper(const Qvist::Printer& printer, const Qvist::File& folder, PWdUtilRecord& record)
        : PWdUtilHelper(printer, folder), record(record) {
        record.printerName = printer.getPrinterName();
        record.userFolder = folder;
        ++record.made;
    }
    void setPastrel(bool on) override {
        PWdUtilHelper::setPastrel(on);
        ++record.pastrelCalls;
        record.pastrel = on;
    }
    void toProperty(Qvist::PropertyManager&, Qvist::PropertyManager&) override { ++record.merges; }
    void fromProperty(Qvist::PropertyManager&, Qvist::PropertyManager&) override { ++record.stores; }

private:
    PWdUtilRecord& record;
};

// Makes every helper a recording one while it lives.
class RecordingPWdUtilScope {
public:
    RecordingPWdUtilScope() {
        Qvist::PWdUtilHelper::setMaker([this](const Qvist::Printer& printer, const Qvist::File& folder) {
            return std::unique_ptr<Qvist::PWdUtilHelper>(new RecordingPWdUtilHelper(printer, folder, record));
        });
    }
    ~RecordingPWdUtilScope() { Qvist::PWdUtilHelper::setMaker({}); }
    RecordingPWdUtilScope(const RecordingPWdUtilScope&) = delete;
    RecordingPWdUtilScope& operator=(const RecordingPWdUtilScope&) = delete;

    PWdUtilRecord record;
};

} // namespace QvTesting
