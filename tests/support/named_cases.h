// Tables of named cases: each row's `name` becomes the test's name and is what
// GoogleTest prints for the row, instead of a dump of its bytes.
#pragma once

#include <ostream>
#include <string>

namespace testsupport {

struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& row) const {
        return row.param.name;
    }
};

// For a row type T in the test's namespace: PRINT_CASE_NAME(T)
#define PRINT_CASE_NAME(Row) \
    [[maybe_unused]] void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

}  // namespace testsupport
