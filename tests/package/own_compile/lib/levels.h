typedef enum {
    LEVEL_LOW,
    LEVEL_HIGH
} level;
