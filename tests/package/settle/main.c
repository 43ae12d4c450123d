/*
 * Prints six values on one line. Few of the included headers have a constant named here, but all
 * of them must exist before this compiles, and first.c must be linked in.
 */
#include <stdio.h>

#include "h01-values.h"
#include "h02-values.h"
#include "h03-values.h"
#include "h04-values.h"
#include "h05-values.h"
#include "h06-values.h"
#include "h07-values.h"
#include "h08-values.h"
#include "h09-values.h"
#include "h10-values.h"
#include "h11-values.h"
#include "h12-values.h"
#include "h13-values.h"
#include "h14-values.h"
#include "h15-values.h"
#include "h16-values.h"
#include "h17-values.h"
#include "h18-values.h"
#include "h19-values.h"
#include "h20-values.h"
#include "c1-constants.h"
#include "c2-constants.h"
#include "c3-constants.h"
#include "sizes.h"
#include "version.h"

int first(void);

int main(void) {
    /* The first value was fixed when first.c was compiled, the other five when this file was. */
    printf("%d %d %d %d %d %d\n", first(), H05_C, H20_A, C2_BLUE, LIMIT_TASKS, VERSION);
    return 0;
}
