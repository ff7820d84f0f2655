// Half of a folder cycle, for the check of folder_includes itself.
#pragma once

#include "engine/b/y.h"
