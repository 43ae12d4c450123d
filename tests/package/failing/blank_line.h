/* An empty line between the enumerators leaves the values alone: RED is 0, GREEN 1. */
typedef enum {
    RED,

    GREEN
} Colour;
