/* Shapes; the base types come from the include folder the program is
 * compiled with. */
#include "shape_base.h"

typedef enum {
    CIRCLE,
    SQUARE,
    TRIANGLE
} Shape;
