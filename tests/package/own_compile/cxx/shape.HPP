namespace geometry {
enum shape { SQUARE = 4, TRIANGLE = 3 };
}
