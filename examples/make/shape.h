typedef enum {
    CIRCLE,
    SQUARE,
    TRIANGLE
} Shape;
