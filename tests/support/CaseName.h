#pragma once

#include <string>

namespace crumble::test {

// A parameterised case's name from its `what` field, spaces made underscores:
// INSTANTIATE_TEST_SUITE_P(Kinds, Suite, Values(...), CaseName()).
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    }
};

}  // namespace crumble::test
