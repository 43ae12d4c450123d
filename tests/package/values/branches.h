/* With WITH_TWO defined THREE is 2; without it NOT_TWO's 20 makes THREE 21. */
typedef enum {
    ONE,
#ifdef WITH_TWO
    TWO,
#else
    NOT_TWO = 20,
#endif
    THREE
} Count;
