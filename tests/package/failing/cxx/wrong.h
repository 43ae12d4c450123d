/*
 * The empty namespace makes this header C++ only; the explicit 7 leaves a gap after the 0 before
 * it.
 */
namespace space { }
typedef enum {
    C,
    D = 7
} Wrong;
