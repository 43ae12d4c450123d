/* Spells é directly in the source; café is 3, so AFTER_CAFE is 4. */
enum word { café = 3, AFTER_CAFE };
