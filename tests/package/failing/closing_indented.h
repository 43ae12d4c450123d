/* The closing brace is indented and a variable follows the type; RED is 0, GREEN 1. */
typedef enum {
    RED,
    GREEN
  } Colour;
int colour_count;
