// Fills a colour-profile list with names after its fixed leading entries: of the first two
// items, the last whose id is "none" or "default" ends them (0, 1 or 2 fixed entries). The names
// (empty ones skipped) follow them in order, label and id alike, and every item after the last
// name goes.
#pragma once
#include "ui/components/lists/DefaultListData.h"

#include <string>
#include <vector>

void fillProfileList(Qvist::XUL::DefaultListData& items, const std::vector<std::wstring>& names);
