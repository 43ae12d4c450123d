/*
 * Prints the enumerators as letters_ebcdic.c was compiled with them, each beside the value from
 * letters-values.h; a pair matches when both come from the same character set.
 */
#include <stdio.h>
#include "letters-values.h"
/* Read from the other object file, since this compile may use a different character set. */
extern const long long letters_enumerated[];
int main(void) {
    printf("%lld=%lld %lld=%lld %lld=%lld %lld=%lld\n", letters_enumerated[0], (long long)LETTER_A,
           letters_enumerated[1], (long long)DIGIT_ZERO, letters_enumerated[2], (long long)SPACE, letters_enumerated[3],
           (long long)AFTER_SPACE);
    return 0;
}
