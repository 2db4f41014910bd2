// A seam: a platform call that tests can replace where the real thing cannot
// be driven (a modal message box waiting for an answer, a failure the test
// machine cannot produce). Calls go to the real function unless a test holds
// an Override.
#pragma once

#include <functional>
#include <utility>

namespace win {

template <class Signature>
class Seam;

template <class R, class... Args>
class Seam<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    explicit Seam(R (*real)(Args...)) : real_(real) {}

    R operator()(Args... args) const {
        return fake_ ? fake_(std::forward<Args>(args)...) : real_(std::forward<Args>(args)...);
    }

    // What a call made now would run, as a function of its own: for work
    // handed to another thread, which then never reads the seam (a test's
    // Override may be gone, or the program ending, by the time it runs).
    Function Current() const {
        if (fake_) return fake_;
        // The real function in a lambda, not as a bare pointer: a
        // std::function holding a function pointer carries the pointer's
        // type description, and with it the library's descriptions of every
        // built-in type (8 KB of the executable).
        return [real = real_](Args... args) { return real(std::forward<Args>(args)...); };
    }

    // Replaces the real call for the life of the guard.
    class Override {
    public:
        Override(Seam& seam, Function fake) : seam_(seam), saved_(std::exchange(seam.fake_, std::move(fake))) {}
        ~Override() { seam_.fake_ = std::move(saved_); }
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Seam& seam_;
        Function saved_;
    };

private:
    R (*real_)(Args...);
    Function fake_;
};

}  // namespace win
