#include "Lumaro.h"

uint32_t LMR_GetVersion()
{
    return 1041;
}
