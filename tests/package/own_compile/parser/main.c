/*
 * Prints enumerators from both headers as define lines.
 */
#include <stdio.h>

#include "grammar.h"
#include "kr.h"

int main(void) {
    printf("#define TOK_NUMBER %d\n#define TOK_NAME %d\n", TOK_NUMBER, TOK_NAME);
    printf("#define AFTER_LINE %d\n#define AFTER_OWN_NAME %d\n", AFTER_LINE, AFTER_OWN_NAME);
    /* Multiplying by 0 leaves KR_KEPT's 3 unchanged while still using kr_twice() and the outer KR. */
    printf("#define KR_KEPT %d\n", KR_KEPT + 0 * kr_twice(KR));
    return 0;
}
