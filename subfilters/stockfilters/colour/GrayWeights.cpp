#include "colour/GrayWeights.h"

namespace Qvist::Stock {

namespace {

bool isWeight(double w) {
    return w >= 0.0 && w <= 1.0; // false for NaN
}

} // namespace

Services::GrayFunc jobGrayWeights(const SubfilterCore& filter) {
    switch (static_cast<int>(filter.getJob("morwick.contextcolor.grayconversionformat"))) {
    case 1:
        return Services::GrayFunc(static_cast<double>(0.213f), static_cast<double>(0.715f));
    case 2: {
        const double red = filter.getJob("morwick.grayconversion.redweight");
        const double green = filter.getJob("morwick.grayconversion.greenweight");
        if (isWeight(red) && isWeight(green))
            return Services::GrayFunc(red, green);
        return Services::GrayFunc();
    }
    default:
        return Services::GrayFunc();
    }
}

} // namespace Qvist::Stock
