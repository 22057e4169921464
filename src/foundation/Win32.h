// The one place that includes <windows.h>, so that its macros are the same in every file.
#pragma once

#include <windows.h>

// The library has methods of these names and calls the A and W functions explicitly.
#undef CreateDirectory
