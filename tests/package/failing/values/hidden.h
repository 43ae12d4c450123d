/*
 * The preprocessor drops the enumeration, so the compiler proper sees no declaration at all.
 */
#if 0
enum { H };
#endif
