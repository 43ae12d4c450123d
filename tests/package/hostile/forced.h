/* Given to every compile with -include. */
#define FORCED_BASE 3
