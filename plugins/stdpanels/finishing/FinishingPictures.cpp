// The pictures beside the Finishing tab's choices, chosen again whenever the orientation, the
// 2-sided mode or the n-up count changes, and the n-up directions a layout can take.
#include "finishing/FinishingPlugin.h"

#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/DefaultListData.h"

#include <initializer_list>
#include <vector>

namespace Qvist::XUL {

namespace {

// File names are appended directly, so the trailing slash has to stay.
const wchar_t* const kBitmaps = L"chrome://base/content/bitmaps/";

// One list item with its two bitmap file names. The handlers choose a column by orientation and
// pass the name to setItemPicture, which adds the folder.
struct ItemPictures {
    const wchar_t* id;
    const char* portrait;
    const char* landscape;
};

// Both directions of an orientation count as the same. Text that is neither portrait nor landscape
// makes this function and the next one return false.
bool isPortraitOrientation(const std::string& orientation) {
    return orientation == "Portrait" || orientation == "ReversePortrait";
}

bool isLandscapeOrientation(const std::string& orientation) {
    return orientation == "Landscape" || orientation == "ReverseLandscape";
}

} // namespace

// An id the list does not hold is skipped before any image is loaded, so the tables below may name
// items that a given document leaves out. Callers keep the list in a SmartPtr of their own while
// the temporary one made here comes and goes.
void FinishingPlugin::setItemPicture(DefaultListData& list, const std::wstring& id, const char* file) {
    if (indexOfItem(id, SmartPtr<ListData>(&list)) < 0)
        return;
    list.setImage(id, getHost().getToolkit()->loadImage(kBitmaps + widen(std::string(file))));
}

void FinishingPlugin::updateCopyHandlingPictures(ModelSelectionChange& change) {
    trace("updateCopyHandlingPictures");
    SmartPtr<DefaultListData> list = listData(L"CopyHandling");
    if (!list)
        return;
    // Just the exact value Portrait selects the first column; every other value, ReversePortrait
    // included, takes the landscape files.
    const bool portrait = settingIs(change.newValue, "Portrait");
    for (const ItemPictures& item : {ItemPictures{L"Sort", "0201_PS.bmp", "0201_LS.bmp"},
                                     ItemPictures{L"Group", "0201_PG.bmp", "0201_LG.bmp"},
                                     ItemPictures{L"RotatedSort", "0201_PA.bmp", "0201_LA.bmp"}})
        setItemPicture(*list, item.id, portrait ? item.portrait : item.landscape);
}

void FinishingPlugin::update2SidedPictures(ModelSelectionChange&) {
    trace("update2SidedPictures");
    SmartPtr<DefaultListData> list = listData(L"_2SidePrinting");
    if (!list)
        return;
    // The change argument is ignored and everything is read from the model, so the same handler
    // can follow orientation and n-up changes alike.
    const bool portrait = modelText("RealOrientation") == "Portrait";
    const std::string nup = modelText("Nin1");
    // The booklet picture is renewed for these counts. Under the others, such as _4in1, the
    // Booklet item keeps the picture it last had while the three remaining items are still
    // updated.
    const bool bookletPicture = nup == "None" || nup == "_2in1" || nup == "_6in1" || nup == "_8in1";
    for (const ItemPictures& item : {ItemPictures{L"None", "0202_1P.bmp", "0202_1L.bmp"},
                                     ItemPictures{L"LongEdge", "0202_LP.bmp", "0202_LL.bmp"},
                                     ItemPictures{L"ShortEdge", "0202_SP.bmp", "0202_SL.bmp"},
                                     ItemPictures{L"Booklet", "0202_BP.bmp", "0202_BL.bmp"}})
        if (bookletPicture || std::wstring(item.id) != L"Booklet")
            setItemPicture(*list, item.id, portrait ? item.portrait : item.landscape);
}

// The sheet is upright unless exactly one, or all three, of landscape, a 2-, 6- or 8-up layout
// and booklet hold.
void FinishingPlugin::updateSaddlePicture(ModelSelectionChange&) {
    trace("updateSaddlePicture");
    // The list box is fetched itself, not just its data, because it has to be redrawn at the end.
    SmartPtr<ListBox> staple = find<ListBox>(L"Staple");
    SmartPtr<DefaultListData> list = staple ? SmartPtr<DefaultListData>(staple->getData()) : nullptr;
    if (!list)
        return;
    bool turned = isLandscapeOrientation(modelText("Orientation"));
    const std::string nup = modelText("Nin1");
    // These layouts flip the sheet, so landscape with _2in1 is upright again, while _4in1, _9in1
    // and _16in1 change nothing.
    if (nup == "_2in1" || nup == "_6in1" || nup == "_8in1")
        turned = !turned;
    const bool booklet = modelText("_2SidePrinting") == "Booklet";
    // Equality does the last flip. Portrait, no n-up and no booklet compares false with false and
    // gives the CDP file. Adding booklet compares false with true and gives CDL. Landscape, _2in1
    // and booklet also ends as false against true, hence CDL.
    setItemPicture(*list, L"Saddle", turned == booklet ? "0204_CDP.bmp" : "0204_CDL.bmp");
    staple->forceWindowRedraw();
}

void FinishingPlugin::updateNupRotationPictures(ModelSelectionChange&) {
    trace("updateNupRotationPictures");
    SmartPtr<ListBox> rotation = find<ListBox>(L"Nin1Rotation");
    SmartPtr<DefaultListData> list = rotation ? SmartPtr<DefaultListData>(rotation->getData()) : nullptr;
    if (!list)
        return;
    // Unlike the saddle picture, this one depends on RealOrientation alone; the n-up count has no
    // part in it.
    const bool portrait = modelText("RealOrientation") == "Portrait";
    for (const ItemPictures& item : {ItemPictures{L"RotateDisabled", "0203_NUP_P1.bmp", "0203_NUP_L1.bmp"},
                                     ItemPictures{L"RotateEnabled", "0203_NUP_P2.bmp", "0203_NUP_L2.bmp"}})
        setItemPicture(*list, item.id, portrait ? item.portrait : item.landscape);
    rotation->forceWindowRedraw();
}

void FinishingPlugin::updateNupPictures(ModelSelectionChange& change) {
    trace("updateNupPictures");
    SmartPtr<DefaultListData> list = listData(L"Nin1");
    if (!list)
        return;
    // The new value is read as an orientation, so this handler must be connected to an orientation
    // feature and not to Nin1. ReversePortrait counts as portrait here.
    const bool portrait = isPortraitOrientation(settingText(change.newValue));
    for (const ItemPictures& item : {ItemPictures{L"None", "0203_1P.bmp", "0203_1L.bmp"},
                                     ItemPictures{L"_2in1", "0203_2P.bmp", "0203_2L.bmp"},
                                     ItemPictures{L"_4in1", "0203_4P.bmp", "0203_4L.bmp"},
                                     ItemPictures{L"_6in1", "0203_6P.bmp", "0203_6L.bmp"},
                                     ItemPictures{L"_8in1", "0203_8P.bmp", "0203_8L.bmp"},
                                     ItemPictures{L"_9in1", "0203_9P.bmp", "0203_9L.bmp"},
                                     ItemPictures{L"_16in1", "0203_16P.bmp", "0203_16L.bmp"}})
        setItemPicture(*list, item.id, portrait ? item.portrait : item.landscape);
}

void FinishingPlugin::updateNupDirectionPictures(ModelSelectionChange&) {
    trace("updateNupDirectionPictures");
    SmartPtr<DefaultListData> list = listData(L"Nin1Direction");
    if (!list)
        return;
    const bool portrait = isPortraitOrientation(modelText("Orientation"));
    const std::string nup = modelText("Nin1");
    // The tables list just the directions their layout offers. An item missing from the chosen
    // table keeps its old picture, which does not show because the same item is hidden at the end
    // of the handler.
    static const std::vector<ItemPictures> fourUp = {{L"L2R", "D_PL4R.bmp", "D_LL4R.bmp"},
                                                     {L"R2L", "D_PR4L.bmp", "D_LR4L.bmp"},
                                                     {L"L2RC", "D_PL4RC.bmp", "D_LL4RC.bmp"},
                                                     {L"R2LC", "D_PR4LC.bmp", "D_LR4LC.bmp"}};
    static const std::vector<ItemPictures> sixOrEightUp = {{L"L2R", "D_PL68R.bmp", "D_LL68R.bmp"}};
    static const std::vector<ItemPictures> nineOrSixteenUp = {{L"L2R", "D_PL916R.bmp", "D_LL916R.bmp"}};
    static const std::vector<ItemPictures> twoUp = {{L"L2R", "D_PL2R.bmp", "D_LT2B.bmp"},
                                                    {L"R2L", "D_PR2L.bmp", "D_LB2T.bmp"}};
    const bool four = nup == "_4in1";
    // Two-up is the fallback and not a test for _2in1: None and any unknown count land here too,
    // so the list still has two directions with pictures.
    const bool two = !four && nup != "_6in1" && nup != "_8in1" && nup != "_9in1" && nup != "_16in1";
    const std::vector<ItemPictures>& pictures = four                                 ? fourUp
                                                : two                                ? twoUp
                                                : (nup == "_6in1" || nup == "_8in1") ? sixOrEightUp
                                                                                     : nineOrSixteenUp;
    for (const ItemPictures& item : pictures)
        setItemPicture(*list, item.id, portrait ? item.portrait : item.landscape);
    // Visibility follows the same split as the tables. _4in1 shows all four directions, _2in1 and
    // None show L2R and R2L, and _6in1 to _16in1 show L2R alone. A direction added to a table
    // needs a matching entry here.
    const std::pair<const wchar_t*, bool> shown[] = {
        {L"R2LC", four}, {L"L2RC", four}, {L"R2L", four || two}, {L"L2R", true}};
    // Each item is set both ways, hidden or shown, so directions hidden under _9in1 come back when
    // the count returns to _4in1.
    for (const auto& [id, visible] : shown)
        if (indexOfItem(id, list) >= 0)
            list->setHidden(std::wstring(id), !visible);
}

} // namespace Qvist::XUL
