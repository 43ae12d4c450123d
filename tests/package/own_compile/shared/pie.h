#ifdef __PIE__
#define PIE_SEEN 1
#else
#define PIE_SEEN 0
#endif
int pie_seen(void);
