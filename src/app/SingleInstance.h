#pragma once

#include <memory>
#include <vector>

namespace app {

// The registry of the app's single instances, so that a test world can drop all of them at
// once. Instances are destroyed in reverse order of creation.
class Instances {
public:
    using Reset = void (*)();
    static void add(Reset reset);
    static void resetAll();

private:
    static std::vector<Reset>& resets();
};

// Base of every single instance: `T::instance()` creates it on first use; only this template
// can make the Token that T's constructor asks for, so no one else can construct a T.
template <typename T>
class SingleInstance {
protected:
    class Token {
        friend class SingleInstance<T>;
        Token() = default;
    };

public:
    static T& instance() {
        if (!sInstance) {
            sInstance = std::make_unique<T>(Token{});
            Instances::add(&resetInstance);
        }
        return *sInstance;
    }
    static bool hasInstance() { return static_cast<bool>(sInstance); }
    static void resetInstance() { sInstance.reset(); }

private:
    static inline std::unique_ptr<T> sInstance;
};

}  // namespace app
