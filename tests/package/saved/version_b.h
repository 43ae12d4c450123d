/* SAVED_ZERO in front moves the two names shared with version_a.h up by one, to 1 and 2. */
typedef enum {
    SAVED_ZERO,
    SAVED_FIRST,
    SAVED_SECOND
} Saved;
