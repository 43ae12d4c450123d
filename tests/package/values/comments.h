typedef enum {
    /* first */
    RED, // warm

    GREEN, /* a, b */
    BLUE
} Colour;
