/*
 * Defaults ID_BITS to 16 and declares a struct whose int must be aligned after a char.
 */
#ifndef ID_BITS
#define ID_BITS 16
#endif
struct id {
    char kind;
    int low;
};
