#pragma once

#include <functional>

#include "services/ResMgr.h"

namespace crumble {

// A load listener made of two callbacks, either of which may be left out.
class LoadListener : public ResMgr::ILoadListeners {
public:
    using SuccessFn = std::function<void(const ResMgr::Asset& asset)>;
    using FailureFn = std::function<void()>;

    explicit LoadListener(SuccessFn success = nullptr, FailureFn failure = nullptr)
        : success_(std::move(success)), failure_(std::move(failure)) {}

    void Success(const ResMgr::Asset& asset) override;
    void Failure() override;

private:
    SuccessFn success_;
    FailureFn failure_;
};

}  // namespace crumble
