/* The list, and an enumeration that is not the including header's. */
#define FRUITS X(APPLE) X(PEAR) X(PLUM)
enum fruit_list_own { NOT_MINE = 99 };
