/* Lumaro: a map control for 64-bit Windows programs. This header is all that a host needs, in C or C++. */
#ifndef LUMARO_H
#define LUMARO_H

#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version, 1041. May be called at any time. */
uint32_t LMR_GetVersion(void);

#ifdef __cplusplus
}
#endif

#endif
