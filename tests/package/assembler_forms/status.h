/* Values an assembler must read as the C compiler gives them: negative,
   above 2^63 - 1 and -2^63, and the OK and ERROR every header has. */
enum status { OK, ERROR = -1, PENDING = 3 };
enum least { LEAST = -9223372036854775807LL - 1, MIN32 = -2147483647 - 1, MINUS_SEVEN = -7 };
enum most { HIGHEST = 0xFFFFFFFFFFFFFFFFULL, TOP_BIT = 0x8000000000000000ULL, ABOVE32 = 0x100000000ULL };
