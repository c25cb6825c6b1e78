// `make demo-edge`: the programs at the edge of the driver. The watermark assistant, installed
// under the product prefix, turns a watermark request in a named section into its outline, as
// the watermark subfilter asks for it; the outline is read back with the page model's path
// parser and drawn to a picture with cairo.
#pragma once
#include <string>

// The picture goes into `folder`. False (with the reason on standard error) when a step fails.
bool runEdgeDemo(const std::string& folder);
