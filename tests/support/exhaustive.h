// Exhaustive checks of small inputs: every sequence of up to a few tokens,
// each run through the block shapes that matter, compared with a plain model.
// Where the fuzzers sample, this covers every short input outright.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "block_shapes.h"
#include "bytes.h"

// The sanitizer build takes fewer tokens, to stay as fast.
#ifndef DOSDEFINE_EXHAUSTIVE_TOKENS
#define DOSDEFINE_EXHAUSTIVE_TOKENS 6
#endif

namespace testsupport {

constexpr int kExhaustiveTokens = DOSDEFINE_EXHAUSTIVE_TOKENS;

// Calls `check` with every concatenation of up to `maxTokens` tokens, the
// empty input included; returns how many inputs that was.
template <class Check>
std::size_t forEveryTokenSequence(const std::vector<std::string>& tokens, int maxTokens, Check check) {
    std::size_t count = 0;
    std::string input;
    for (int length = 0; length <= maxTokens; ++length) {
        std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
        for (;;) {
            input.clear();
            for (std::size_t digit : digits) {
                input += tokens[digit];
            }
            check(input);
            ++count;
            std::size_t position = digits.size();
            while (position > 0 && ++digits[position - 1] == tokens.size()) {
                digits[--position] = 0;
            }
            if (position == 0) {
                break;
            }
        }
    }
    return count;
}

// Expects `convert(input, shape)` to equal `model(input)` for every input of
// up to `maxTokens` tokens and every shape; reports the first few that
// differ and prints how many inputs were checked.
template <class Model, class Convert>
void expectEveryShortInputMatches(const char* what, const std::vector<std::string>& tokens, int maxTokens, Model model,
                                  Convert convert) {
    std::size_t failures = 0;
    std::size_t inputs = forEveryTokenSequence(tokens, maxTokens, [&](const std::string& input) {
        const auto expected = model(input);
        for (const BlockShape& shape : kBlockShapes) {
            if (convert(input, shape) != expected && ++failures <= 5) {
                ADD_FAILURE() << what << ": input " << escapeBytes(input) << ", " << describe(shape);
            }
        }
    });
    std::cout << what << ": " << inputs << " inputs of up to " << maxTokens << " tokens checked, each in "
              << kBlockShapes.size() << " block shapes\n";
    EXPECT_EQ(failures, 0u) << "inputs that differ from the model";
}

}  // namespace testsupport
