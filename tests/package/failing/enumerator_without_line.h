/* BLUE and COLOUR_LAST share one line and one value, 1. */
typedef enum {
    RED,
    BLUE, COLOUR_LAST = BLUE
} Colour;
