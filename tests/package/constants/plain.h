/* A structure, and no <stddef.h>. */
struct plain {
    int a;
    struct plain *next;
};
