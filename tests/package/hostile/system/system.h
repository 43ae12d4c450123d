/* Warns under -Wextra, but never in a folder of the system. */
static int system_warns(int unused) { return 0; }
