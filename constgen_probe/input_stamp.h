// What the header was when the build read it, so that the last step can tell
// whether the values it writes are still the header's: a header saved while
// the build read it (once or twice, A to B and back) has another
// modification time, or other bytes, than its stamp. The same for the file of
// constants a build reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "byte_stream.h"

namespace constgen_probe {

struct InputStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the file system's time, in its own units
    std::uint64_t hash = 0;     // of the bytes (fnv1a_hash.h)
};

// The file's modification time, taken before its bytes are read, so that a
// save during the reading shows. Throws FileError.
std::int64_t modificationTime(const std::string& name);

// The stamp of the file as it stands now. Throws FileError.
InputStamp stampOf(const std::string& name);

// What the build's first step read: the header, and the constants' file of
// dosdefine_constants() too, whose constants the build compiles, so that the
// later steps can tell that the names they take are of the same reading.
struct Stamps {
    InputStamp input;
    std::optional<InputStamp> constants;
    std::string constantsName;  // with `constants`: the file
};

// "dosdefine-input SIZE TIME HASH", and with constants a second line
// "dosdefine-constants SIZE TIME HASH LENGTH NAME" (LENGTH the bytes of NAME,
// which may hold any).
std::string stampText(const Stamps& stamps);
std::optional<Stamps> readStamps(dostext::ByteSource& source);

bool operator==(const InputStamp& a, const InputStamp& b);

}  // namespace constgen_probe
