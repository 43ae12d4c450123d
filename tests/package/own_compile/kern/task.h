/*
 * Declares a struct whose offsets follow the target's alignment, and a LEVEL that an earlier
 * definition overrides.
 */
#include <stddef.h>
#ifndef LEVEL
#define LEVEL 1
#endif
struct task {
    char state;
    long long id;
    int prio[3];
    struct task* next;
};
