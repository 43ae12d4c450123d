/* What shape.h needs from the program's include folder. */
#ifndef SHAPE_BASE_H
#define SHAPE_BASE_H
typedef int shape_size;
#endif
