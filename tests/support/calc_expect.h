// What kestrel-calc does with bad input, checked the same way by every command's tests: status
// 2, nothing on standard output, one line on standard error that holds the words given.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/calc_commands.h"

namespace kestrel::testing {

inline void ExpectBadInput(const CalcResult& r, const std::string& words) {
  EXPECT_EQ(r.status, 2) << words;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace kestrel::testing
