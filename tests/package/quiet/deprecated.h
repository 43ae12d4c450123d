/* Using OLD draws a warning and using NEW does not; the attribute leaves the values at 1 and 2. */
enum old_and_new { OLD __attribute__((deprecated)) = 1, NEW = 2 };
