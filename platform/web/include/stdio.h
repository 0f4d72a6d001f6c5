// The web compiler's C library has no renameat2: this one declares it, and WebLibc.c answers ENOSYS,
// as an old kernel does, so that callers take their plain-rename way.
#pragma once

#include_next <stdio.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

#ifdef __cplusplus
extern "C" {
#endif
int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags);
#ifdef __cplusplus
}
#endif
