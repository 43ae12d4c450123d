/*
 * Turns each X(name) of FRUITS into an enumerator: FRUIT_APPLE is 0, and FRUIT_COUNT, after three
 * fruits, is 3.
 */
#include "fruit_list.h"
enum fruit {
#define X(name) FRUIT_##name,
    FRUITS
#undef X
    FRUIT_COUNT
};
