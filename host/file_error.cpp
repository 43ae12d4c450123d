/*
 * Builds the whole message at construction, so that what() can return it without allocating.
 */
#include "file_error.h"

#include <cstring>
#include <utility>

namespace host {

FileError::FileError(std::string fileName, int errorNumber)
    : fileName_(std::move(fileName)),
      errorNumber_(errorNumber),
      message_(fileName_ + ": " + std::strerror(errorNumber)) {}

}  // namespace host
