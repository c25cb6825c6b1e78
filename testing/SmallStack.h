// Runs a test body on a thread with a 1 MiB stack, the default of a Windows thread, so input that
// makes code recurse once per level overflows here as it would there.
#pragma once
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

namespace QvTesting {

inline void onSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 1u << 20), 0);
    pthread_t thread;
    auto run = [](void* fn) -> void* {
        (*static_cast<const std::function<void()>*>(fn))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace QvTesting
