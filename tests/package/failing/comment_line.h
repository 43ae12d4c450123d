/* Comment text on its own line inside the list takes no value: RED is 0, GREEN 1. */
typedef enum {
    /* primary */
    RED,
    GREEN
} Colour;
