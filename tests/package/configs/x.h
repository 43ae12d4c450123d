/* NDEBUG picks the numbers: BUILD_KIND 2 and BUILD_NEXT 3 with it, 1 and 2 without. */
enum build {
#ifdef NDEBUG
    BUILD_KIND = 2,
#else
    BUILD_KIND = 1,
#endif
    BUILD_NEXT
};
