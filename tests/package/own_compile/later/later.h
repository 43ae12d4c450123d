/*
 * Gives TOP_LEVEL the value 1 unless it is already defined when this is read.
 */
#ifndef TOP_LEVEL
#define TOP_LEVEL 1
#endif
