/* BLUE depends on WITH_GREEN: 2 when it is defined, 1 when it is not. */
typedef enum {
    RED,
#ifdef WITH_GREEN
    GREEN,
#endif
    BLUE
} Colour;
