/* With no initializers the enumerators count from zero, so BLUE is 2. */
typedef enum {
    RED,
    GREEN,
    BLUE
} Colour;
