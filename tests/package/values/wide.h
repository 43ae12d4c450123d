/* Reaches the ends of the 32-bit and 64-bit ranges. The lowest values are written as a negative
   number minus 1, since 2147483648 does not fit a 32-bit int. */
enum signs { NEGATIVE = -5, MIN32 = -2147483647 - 1, MAX32 = 2147483647, UMAX32 = 4294967295u };
enum wide { BIG = 0x7fffffffffffffffLL, SMALLEST = -0x7fffffffffffffffLL - 1 };
enum uwide { HUGE_ONE = 0xffffffffffffffffULL };
