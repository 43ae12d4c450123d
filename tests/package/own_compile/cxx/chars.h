/* Declares other() without extern "C", so its linkage follows the language that includes this. */
int other(void);
