#pragma once

namespace Qvist {

// Classes that own a handle or an identity: no copies.
class NonCopyable {
public:
    NonCopyable() = default;
    ~NonCopyable() = default;

private:
    NonCopyable(const NonCopyable&);
    NonCopyable& operator=(const NonCopyable&);
};

} // namespace Qvist
