/*
 * Turns two compile settings into 0 or 1 for each including file: compilers set __PIE__ under
 * -fPIE, and CMake sets shared_EXPORTS for the sources of a shared library named shared.
 */
#ifdef __PIE__
#define PIE_SEEN 1
#else
#define PIE_SEEN 0
#endif
#ifdef shared_EXPORTS
#define EXPORTING 1
#else
#define EXPORTING 0
#endif
int pie_seen(void);
int exporting(void);
