/* Read before ids.h, this 32 takes the place of that header's default of 16. */
#define ID_BITS 32
