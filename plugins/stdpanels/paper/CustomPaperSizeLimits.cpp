#include "paper/CustomPaperSizeLimits.h"

#include <algorithm>
#include <cstdint>

namespace Qvist {

namespace {

struct Family {
    double minWidthMM, maxWidthMM, minHeightMM, maxHeightMM;
    double minWidthInch, maxWidthInch, minHeightInch, maxHeightInch;
    const wchar_t* widthTextMM;
    const wchar_t* heightTextMM;
    const wchar_t* widthTextInch;
    const wchar_t* heightTextInch;
};

// The families in the order they are tested.
constexpr Family kFamilies[] = {
    {100.0, 313.4, 148.0, 1200.0, 3.94, 12.34, 5.83, 47.24, L"$IDS_STT_HIMM_VQ;", L"$IDS_STT_WIMM;",
     L"$IDS_STT_HIINCH_VQ;", L"$IDS_STT_WIINCH;"},
    {100.0, 305.0, 148.0, 1200.0, 3.94, 12.0, 5.83, 47.24, L"$IDS_STT_HIMM;", L"$IDS_STT_WIMM;",
     L"$IDS_STT_HIINCH;", L"$IDS_STT_WIINCH;"},
    {64.0, 215.9, 127.0, 1320.8, 2.52, 8.5, 5.0, 52.0, L"$IDS_STT_HIMM_DNM;", L"$IDS_STT_WIMM_DNM;",
     L"$IDS_STT_HIINCH_DNM;", L"$IDS_STT_WIINCH_DNM;"},
    {98.0, 215.9, 148.0, 1320.8, 3.86, 8.5, 5.83, 52.0, L"$IDS_STT_HIMM_LS;", L"$IDS_STT_WIMM_LS;",
     L"$IDS_STT_HIINCH_LS;", L"$IDS_STT_WIINCH_LS;"},
    {100.0, 297.0, 148.0, 431.8, 3.94, 11.69, 5.83, 17.0, L"$IDS_STT_HIMM_LA;", L"$IDS_STT_WIMM_LA;",
     L"$IDS_STT_HIINCH_LA;", L"$IDS_STT_WIINCH_LA;"},
};

const Family& familyOf(const std::string& model, const std::string& mervale) {
    if (model == "EX-VQ" || model == "Corlis" || model == "Brevan")
        return kFamilies[0];
    if (model == "EX-TOLV" || mervale == "HIGH" || mervale == "HIGH2")
        return kFamilies[1];
    if (model == "Dunmere" || model == "Ferrow")
        return kFamilies[2];
    if (model == "Lomaris")
        return kFamilies[3];
    return kFamilies[4];
}

// A limit in millimetres as whole micrometres, truncated toward zero.
int64_t micrometres(double mm) {
    return static_cast<int64_t>(mm * 1000.0);
}

} // namespace

CustomPaperSizeLimits::CustomPaperSizeLimits(const std::string& modelSelection,
                                             const std::string& mervaleModel) {
    const Family& f = familyOf(modelSelection, mervaleModel);
    minWidthMM_ = f.minWidthMM;
    maxWidthMM_ = f.maxWidthMM;
    minHeightMM_ = f.minHeightMM;
    maxHeightMM_ = f.maxHeightMM;
    minWidthInch_ = f.minWidthInch;
    maxWidthInch_ = f.maxWidthInch;
    minHeightInch_ = f.minHeightInch;
    maxHeightInch_ = f.maxHeightInch;
    widthRangeTextMM_ = f.widthTextMM;
    heightRangeTextMM_ = f.heightTextMM;
    widthRangeTextInch_ = f.widthTextInch;
    heightRangeTextInch_ = f.heightTextInch;
}

void CustomPaperSizeLimits::filterForms(std::vector<Form>& forms) const {
    const int64_t minW = micrometres(minWidthMM_), maxW = micrometres(maxWidthMM_);
    const int64_t minH = micrometres(minHeightMM_), maxH = micrometres(maxHeightMM_);
    for (Form& form : forms)
        std::erase_if(form.name, [](wchar_t unit) { return unit == 0xFFFE || unit == 0xFFFF; });
    std::erase_if(forms, [&](const Form& form) {
        return form.name.empty() || form.width < minW || form.width > maxW || form.height < minH ||
               form.height > maxH;
    });
}

} // namespace Qvist
