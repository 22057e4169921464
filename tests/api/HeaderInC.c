/* The header, with its layout assertions, must compile as C. */
#include "Lumaro.h"
