typedef enum {
    RED, /* warm, bright */
    GREEN
} Colour;
