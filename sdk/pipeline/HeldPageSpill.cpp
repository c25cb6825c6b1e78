#include "pipeline/HeldPageSpill.h"

#include "core/RefCount.h"
#include "core/TmpFile.h"
#include "qvplatform/Immortal.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

namespace Qvist {

namespace {

// Offsets stay below 2^31 (the temporary file seeks with 32-bit offsets).
constexpr size_t kFileLimit = size_t(1) << 30;
// Forms are written out in runs of this many bytes, and read in windows of as many, so that a
// form costs a fraction of a system call each way.
constexpr size_t kRun = 32 * 1024;

bool writeAll(TmpFile& file, const char* bytes, size_t size) {
    while (size) {
        const size_t n = file.write(bytes, size);
        if (n == 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

} // namespace

// A spill file: open while any form written to it lives. Its last bytes wait in memory until a
// run is full; two windows of the bytes written out serve two streams of reads, each going
// forward or backward.
class HeldPageSpill::File : public RefCount {
public:
    // False, with nothing appended, when the waiting run cannot be written out.
    bool append(const char* bytes, size_t size);
    bool read(size_t offset, char* out, size_t size);
    // Closes the file, which deletes it; the next form starts it anew.
    void close();

    size_t end = 0;
    size_t live = 0;

private:
    struct Window {
        size_t start = 0;
        std::string bytes;
        bool covers(size_t offset, size_t size) const {
            return offset >= start && offset + size <= start + bytes.size();
        }
    };
    bool flush();
    size_t windowFor(size_t offset, size_t size, size_t& start) const;
    bool load(Window& window, size_t start, size_t offset, size_t size);

    SmartPtr<TmpFileV2> tmp_;
    size_t written_ = 0; // the bytes in the file; the rest of `end` waits in `pending_`
    std::string pending_;
    Window windows_[2];
    size_t lastWindow_ = 0;
};

bool HeldPageSpill::File::flush() {
    if (pending_.empty())
        return true;
    if (!tmp_)
        tmp_ = new TmpFileV2;
    if (!tmp_->isOpen()) {
        tmp_ = nullptr; // tried again with the next run
        return false;
    }
    // A write that fails part-way leaves bytes past the end, which the next one covers.
    if (tmp_->seek(static_cast<int>(written_), 0) != 0 ||
        !writeAll(*tmp_, pending_.data(), pending_.size()))
        return false;
    written_ += pending_.size();
    pending_.clear();
    return true;
}

bool HeldPageSpill::File::append(const char* bytes, size_t size) {
    if (pending_.size() + size > kRun && !flush())
        return false;
    if (pending_.capacity() < kRun)
        pending_.reserve(kRun);
    pending_.append(bytes, size);
    end += size;
    return true;
}

// Forms are read back in streams: a booklet reads its pages from both ends of the document
// inward. The window whose bytes end at most a run before the form goes forward and is loaded
// on from the form, the one that starts at most a run after it goes backward and is loaded to
// end with the form, so that each load serves a whole run of the stream. A form near neither
// takes the window used longer ago (one never loaded first), with half a run before it.
size_t HeldPageSpill::File::windowFor(size_t offset, size_t size, size_t& start) const {
    size_t nearest = 2, gap = kRun + 1;
    bool forward = true;
    for (size_t i = 0; i < 2; ++i) {
        const Window& w = windows_[i];
        if (w.bytes.empty())
            continue;
        const size_t end = w.start + w.bytes.size();
        const bool after = end <= offset + size && w.start <= offset;
        const size_t g = after ? (end > offset ? 0 : offset - end)
                               : (w.start > offset + size ? w.start - (offset + size) : 0);
        if (g < gap) {
            nearest = i;
            gap = g;
            forward = after;
        }
    }
    if (nearest < 2) {
        start = forward ? offset : offset + size > kRun ? std::min(offset, offset + size - kRun) : 0;
        return nearest;
    }
    start = offset > kRun / 2 ? offset - kRun / 2 : 0;
    const size_t older = 1 - lastWindow_;
    return windows_[lastWindow_].bytes.empty() ? lastWindow_ : older;
}

bool HeldPageSpill::File::load(Window& window, size_t start, size_t offset, size_t size) {
    window.start = start;
    const size_t length = std::min(std::max(kRun, offset + size - window.start), written_ - window.start);
    window.bytes.resize(length);
    size_t got = 0;
    if (tmp_ && tmp_->seek(static_cast<int>(window.start), 0) == 0)
        while (got < length) {
            const size_t n = tmp_->read(window.bytes.data() + got, length - got);
            if (n == 0)
                break;
            got += n;
        }
    window.bytes.resize(got);
    return window.covers(offset, size);
}

bool HeldPageSpill::File::read(size_t offset, char* out, size_t size) {
    // The part still waiting in memory.
    if (offset + size > written_) {
        const size_t from = std::max(offset, written_);
        std::memcpy(out + (from - offset), pending_.data() + (from - written_), offset + size - from);
        size = from - offset;
    }
    if (size == 0)
        return true;
    for (size_t i = 0; i < 2; ++i)
        if (windows_[i].covers(offset, size)) {
            lastWindow_ = i;
            std::memcpy(out, windows_[i].bytes.data() + (offset - windows_[i].start), size);
            return true;
        }
    size_t start = 0;
    lastWindow_ = windowFor(offset, size, start);
    Window& window = windows_[lastWindow_];
    if (!load(window, start, offset, size))
        return false;
    std::memcpy(out, window.bytes.data() + (offset - window.start), size);
    return true;
}

void HeldPageSpill::File::close() {
    tmp_ = nullptr;
    end = written_ = 0;
    std::string().swap(pending_);
    for (Window& window : windows_)
        window = Window();
}

namespace {

// The process's spill state. One lock guards every spill file, its position and its forms'
// count: held pages are written and read one at a time on a pipeline's thread, and released
// on whichever thread drops them last.
struct SpillState {
    std::mutex lock;
    SmartPtr<HeldPageSpill::File> current;
    size_t spilled = 0;
    std::atomic<size_t> inMemory{0};
};

SpillState& spillState() {
    static QvPlatform::Immortal<SpillState> state;
    return state.get();
}

} // namespace

HeldPageSpill::Form::Form() = default;

HeldPageSpill::Form::Form(Form&& other) noexcept
    : file_(std::move(other.file_)), offset_(other.offset_), size_(other.size_) {
    other.file_ = nullptr;
}

HeldPageSpill::Form& HeldPageSpill::Form::operator=(Form&& other) noexcept {
    if (this != &other) {
        reset();
        file_ = std::move(other.file_);
        other.file_ = nullptr;
        offset_ = other.offset_;
        size_ = other.size_;
    }
    return *this;
}

HeldPageSpill::Form::~Form() {
    reset();
}

bool HeldPageSpill::Form::read(std::string& out) const {
    if (!file_)
        return false;
    SpillState& s = spillState();
    std::lock_guard<std::mutex> guard(s.lock);
    out.resize(size_);
    return file_->read(offset_, out.data(), size_);
}

void HeldPageSpill::Form::reset() {
    if (!file_)
        return;
    SpillState& s = spillState();
    std::lock_guard<std::mutex> guard(s.lock);
    s.spilled -= size_;
    // The last form of a file closes it, which deletes it.
    if (--file_->live == 0)
        file_->close();
    file_ = nullptr;
}

bool HeldPageSpill::fitsInMemory(size_t size) {
    return spillState().inMemory.load(std::memory_order_relaxed) + size <= kMemoryBound;
}

void HeldPageSpill::countInMemory(size_t size) {
    spillState().inMemory.fetch_add(size, std::memory_order_relaxed);
}

void HeldPageSpill::forgetInMemory(size_t size) {
    spillState().inMemory.fetch_sub(size, std::memory_order_relaxed);
}

HeldPageSpill::Form HeldPageSpill::write(const char* bytes, size_t size) {
    Form form;
    if (size == 0 || size > kFileLimit)
        return form;
    SpillState& s = spillState();
    std::lock_guard<std::mutex> guard(s.lock);
    // A full file stays until its last form goes; later forms start a new one.
    if (!s.current || s.current->end + size > kFileLimit)
        s.current = new File;
    File& file = *s.current;
    const size_t offset = file.end;
    if (!file.append(bytes, size))
        return form;
    form.file_ = s.current;
    form.offset_ = static_cast<uint32_t>(offset);
    form.size_ = static_cast<uint32_t>(size);
    ++file.live;
    s.spilled += size;
    return form;
}

size_t HeldPageSpill::bytesSpilled() {
    SpillState& s = spillState();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.spilled;
}

} // namespace Qvist
