#include "letters.h"
/* The enumerators as the EBCDIC build gives them. */
const long long letters_enumerated[] = {LETTER_A, DIGIT_ZERO, SPACE, AFTER_SPACE};
