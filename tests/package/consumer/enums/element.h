typedef enum {
FIRE,
WATER,
EARTH_,
AIR
} Element;
