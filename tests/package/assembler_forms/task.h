/*
 * The trailing char leaves padding at the end wherever pointers need alignment.
 */
#include <stddef.h>

struct task {
    int prio[4];
    struct task *next;
    char c;
};
