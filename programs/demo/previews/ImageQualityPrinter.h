// A demo printer for the image-quality rows: beside the driver's base package its driver folder
// holds the image-quality package and a sample package of the model description the page reads.
#pragma once
#include "DemoPrinter.h"

#include <string>

// `modelPackage` names a sample package of the program's samples folder ("iqcolour.zip").
void addImageQualityPrinter(const DemoPrinter& printer, const char* modelPackage,
                            const std::string& programs);
