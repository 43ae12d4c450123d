#define     CIRCLE 0
#define     SQUARE 1
#define     TRIANGLE 2
