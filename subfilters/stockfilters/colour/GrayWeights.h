// The grey weights of a job, one rule for the greyscale and the image mono subfilters, read at
// job start from "morwick.contextcolor.grayconversionformat": format 1 weighs red and green
// 0.213 and 0.715, format 2 takes them from "morwick.grayconversion.redweight" and
// "morwick.grayconversion.greenweight" (absent ones weigh 0), and blue the rest up to 1.
#pragma once
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "services/GrayFunc.h"

namespace Qvist::Stock {

// Every job starts from the default weights (0.299, 0.587, 0.114): a job without a format, or
// of another format, gets them, whatever an earlier job asked for. A format-2 weight outside 0
// to 1 (or not a number) gives the defaults too; weights adding up to more than 1 are the
// defaults by GrayFunc's own rule.
Services::GrayFunc jobGrayWeights(const SubfilterCore& filter);

} // namespace Qvist::Stock
