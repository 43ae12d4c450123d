/* constgen reads one member a line: */
/* clang-format off */
typedef enum {
    LEVEL_LOW,
    LEVEL_HIGH
} level;
