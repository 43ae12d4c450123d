#define     CYAN 0
#define     MAGENTA 1
#define     YELLOW 2
#define     BLACK 3
