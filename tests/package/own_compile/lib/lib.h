/*
 * Defaults LEVEL to 1 and declares an enum whose size options such as -fshort-enums can change.
 */
#ifndef LEVEL
#define LEVEL 1
#endif
enum small { SMALL_A, SMALL_B };
