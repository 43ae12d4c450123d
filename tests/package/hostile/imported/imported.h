/* Warns under -Wextra, but never in a folder of the system. */
static int imported_warns(int unused) { return 0; }
