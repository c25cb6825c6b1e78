// `make demo-marking`: the sample report printed through the driver's marking subfilters to the
// PDL writer stand-in: black and white, the watermark "CONFIDENTIAL", a letterhead overlay that
// an earlier overlay job made, and the hidden security pattern "COPY". A table per page of what
// each subfilter left on the page (as its pixels show), the embedded font's size against its
// subset's, and the paths of the PDF and of a picture of its first page.
#pragma once
#include <string>

// The files go into `folder`. False (with the reason on standard error) when a job fails.
bool runMarkingDemo(const std::string& folder);
