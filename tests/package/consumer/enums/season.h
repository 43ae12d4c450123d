typedef enum {
SPRING,
SUMMER,
AUTUMN,
WINTER
} Season;
