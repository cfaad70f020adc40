#pragma once
#include <functional>

namespace MyGame::Services {

// The rate-us prompt: shown on request until the player went to the store from it. Every
// callback gets false, whichever way the prompt ended.
class IRateUs {
public:
    virtual ~IRateUs() = default;
    // True once the player went to the store from the prompt.
    virtual bool IsRate() const = 0;
    // Shows the prompt (or calls back at once when rated).
    virtual void Handle(std::function<void(bool)> onComplete) = 0;
    // Shows the prompt when `isShow()` says so; otherwise calls back false.
    virtual void Handle(std::function<bool()> isShow, std::function<void(bool)> onComplete) = 0;
    // As the two-argument form, except that with `isSkipFirstCall` the first request of a
    // run only calls back false, without asking `isShow`.
    virtual void Handle(std::function<bool()> isShow, std::function<void(bool)> onComplete, bool isSkipFirstCall) = 0;
};

}
