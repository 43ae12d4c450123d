/*
 * Places enumerations in nested, inline and unnamed namespaces, which decides how each is named
 * from outside.
 */
namespace outer {
namespace inner {
enum Nested { NESTED = 3 };
}
// Inline, so outer::VERSIONED works as well as outer::v1::VERSIONED.
inline namespace v1 {
enum Versioned { VERSIONED = 4 };
}
}
namespace outer::compact {
enum Compact { COMPACT = 5 };
}
namespace {
// Needs no qualifier in the including file, and each translation unit gets a type of its own.
enum Hidden { IN_ANONYMOUS = 8 };
}
