/* Makes macros of ordinary words and removes const; USED_WORD is 1 and UNUSED_WORD is 2 + 3 + 4,
   or 9. */
#define used 1
#define unused 2
#define section 3
#define aligned 4
#define const
enum words { USED_WORD = used, UNUSED_WORD = unused + section + aligned };
