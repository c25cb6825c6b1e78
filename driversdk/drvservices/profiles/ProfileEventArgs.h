// The arguments of the UI host's profile-save and profile-load signals.
#pragma once
#include "model/LoadProfileEventArg.h"
#include "model/SaveProfileEventArg.h"
