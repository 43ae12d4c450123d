/* RED is 0, GREEN jumps to 4 and BLUE goes on from there to 5. */
typedef enum {
    RED,
    GREEN = 4,
    BLUE
} Colour;
