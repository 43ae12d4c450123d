typedef enum {
NORTH,
EAST,
SOUTH,
WEST
} Direction;
