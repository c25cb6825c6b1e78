// The one process heap shared by every deliverable: plain exported functions.
#pragma once
#include <cstddef>

extern "C" {
void* allocate_impl(size_t size);
void deallocate_impl(void* block);
void* QvistMalloc(size_t size);
void* QvistRealloc(void* block, size_t size);
char* QvistStrdup(const char* text);
wchar_t* QvistWStrdup(const wchar_t* text);
void QvistFree(void* block);
}
