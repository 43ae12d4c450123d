/* Status codes with their own numbers: for the compiler's values, not
   constgen. Needs tone.h's scale, lent by the settings. */
#include "tone.h"
typedef enum {
    STATUS_OK = 0,
    STATUS_BUSY = 0x10,   /* waiting, or queued */
    STATUS_SCALED = TONE_SCALE * 2,
    STATUS_FAILED = -1
} Status;
