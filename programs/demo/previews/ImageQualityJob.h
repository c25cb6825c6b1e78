// The image-quality profiles' print jobs, which the image-quality page's row runs after the pages.
#pragma once
#include <string>

// Prints the sample job with "Photograph" and with "General_BW" chosen on the page and writes each
// job's PJL header and PDF and a summary into `folder`; false (with the reason on standard error)
// when a job could not be printed.
bool runImageQualityJobs(const std::string& folder);
