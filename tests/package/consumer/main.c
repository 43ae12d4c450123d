/* Uses the headers that dashfix and constgen made; every value is checked
 * when this file compiles. Prints the values that the tests change. */
#include <stdio.h>

#include "colour-constants.h"
#include "direction-constants.h"
#include "element-constants.h"
#include "note-constants.h"
#include "planet-constants.h"
#include "season-constants.h"
#include "shape-constants.h"
#include "suit-constants.h"
#include "tone-constants.h"
#include "version.h"
#include "weekday-constants.h"

/* A false condition stops the compile, so a wrong generated value never reaches a running program;
   the message names the tool or the subject to look at. */
_Static_assert(VERSION_MAJOR == 2, "dashfix: VERSION_MAJOR");
_Static_assert(INDENTED == 1, "dashfix: an indented -define");
_Static_assert(RED == 0 && GREEN == 1, "constgen: colour");
/* Checks the two ends of the list: seven names counted from 0 put SUNDAY at 6, so a dropped or
   extra day shifts it. */
_Static_assert(MONDAY == 0 && SUNDAY == 6, "constgen: weekday");
_Static_assert(MERCURY == 0 && NEPTUNE == 7, "constgen: planet");
_Static_assert(NOTE_C == 0 && NOTE_B == 6, "constgen: note");
_Static_assert(CLUBS == 0 && SPADES == 3, "constgen: suit");
_Static_assert(SPRING == 0 && WINTER == 3, "constgen: season");
_Static_assert(NORTH == 0 && WEST == 3, "constgen: direction");
_Static_assert(FIRE == 0 && AIR == 3, "constgen: element");
_Static_assert(CIRCLE == 0 && TRIANGLE == 2, "constgen: shape");
_Static_assert(TONE_LOW == 0 && TONE_HIGH == 1, "constgen: tone");

#if CONSUMER_STATUS
#include "status-values.h"
/* STATUS_SCALED is TONE_SCALE * 2, so 24 fits a scale of 12. The #if below asks more: the
   preprocessor reads an unknown name as 0, so STATUS_FAILED must be a macro to compare equal to
   -1. */
_Static_assert(STATUS_BUSY == 16 && STATUS_SCALED == 24 && STATUS_FAILED == -1, "the compiler's values");
#if STATUS_FAILED != -1
#error "#if reads another value"
#endif
#endif

int main(void) {
    /* VERSION_MINOR and BLUE have no assertion above; a change in them shows in this output. */
    printf("version %d.%d, BLUE %d\n", VERSION_MAJOR, VERSION_MINOR, BLUE);
    return 0;
}
