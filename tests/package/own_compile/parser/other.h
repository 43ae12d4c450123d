/* The file-scope KR, which kr_twice() in kr.h hides with its own KR of 1. */
enum { KR = 7 };
