#pragma once

#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// Names each case of a table test after the case's `name` field:
//   INSTANTIATE_TEST_SUITE_P(Modes, LobbyTest, testing::ValuesIn(kCases), testsupport::CaseName{});
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testsupport
