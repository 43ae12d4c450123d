/* Valid as C and as C++, with A at 0 and B at 1. */
typedef enum {
    A,
    B
} Plain;
