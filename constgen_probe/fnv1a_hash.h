// FNV-1a, 64 bits: what an identity text stands for in the values' object,
// and the hash of a stamp's bytes. Not for anything an attacker chooses:
// it tells a build's own files apart.
#pragma once

#include <cstdint>
#include <string_view>

#include "byte_stream.h"

namespace constgen_probe {

constexpr std::uint64_t kFnv1aStart = 0xCBF29CE484222325ULL;

// The hash of `text`, continuing `hash` for a text hashed a piece at a time.
inline std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = kFnv1aStart) {
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    return hash;
}

// The hash and the count of the bytes written to it.
class Fnv1aSink : public dostext::ByteSink {
public:
    void write(const char* data, std::size_t size) override {
        hash_ = fnv1a(std::string_view(data, size), hash_);
        size_ += size;
    }
    std::uint64_t hash() const { return hash_; }
    std::uint64_t size() const { return size_; }

private:
    std::uint64_t hash_ = kFnv1aStart;
    std::uint64_t size_ = 0;
};

}  // namespace constgen_probe
