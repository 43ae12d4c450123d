typedef enum {
    CYAN,
    MAGENTA,
    YELLOW,
    BLACK
} Ink;
