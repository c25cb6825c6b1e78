/*
 * Gives the list view a row with no image, a default mask colour and four texts that each call
 * copies afresh into `columns`.
 */
#include "PrinterData.h"

#include "resources/Image.h"

namespace Qvist {

PrinterData::~PrinterData() = default;

SmartPtr<Image> PrinterData::getImage() const {
    return SmartPtr<Image>();
}

Colour PrinterData::getMask() const {
    return Colour();
}

std::vector<std::wstring> PrinterData::getData() const {
    columns.resize(4);
    columns[0] = name;
    columns[1] = location;
    columns[2] = model;
    columns[3] = status;
    return columns;
}

} // namespace Qvist
