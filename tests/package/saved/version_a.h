/* SAVED_FIRST is 0 and SAVED_SECOND 1, each one less than in version_b.h. */
typedef enum {
    SAVED_FIRST,
    SAVED_SECOND
} Saved;
