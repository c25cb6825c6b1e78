#include "services/Archive.h"

#include "core/ReplaceFile.h"
#include "core/TextConv.h"
#include "services/Crc32.h"
#include "services/SafeName.h"
#include "services/ZipFileFunctions.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace Qvist::Services {

namespace {

// Entry data is copied in pieces of at most this size, whatever size the archive declares.
constexpr size_t COPY_PIECE = 65536;
// The largest first cache of an entry read from the zip file, so that an entry of up to this size
// is read without growing its store; a larger one grows with the bytes read.
constexpr size_t MAX_FIRST_CACHE = 4 << 20;
constexpr int WRITE_CACHE = 32;
constexpr int ADD_CACHE = 32768;
constexpr size_t MAX_NAME = 65535;

std::wstring textOf(const File& file) {
    return static_cast<std::wstring>(file);
}

std::string slashed(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool isFolderName(const std::string& name) {
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// An entry name that stays inside any folder it is extracted to: relative, and each part a safe
// name (no drive, no ".."-like part, no device, no character Windows refuses).
bool isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (!isSafeNamePart(name.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

void checkName(const std::string& name) {
    if (!isSafeName(name))
        throw ArchiveError("Invalid entry name " + name);
}

// The process-wide cache; several threads use it.
struct Cache {
    std::mutex lock;
    std::map<std::wstring, SmartPtr<Library>> archives;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Runs a step that puts an entry's bytes somewhere; a failure of its own is an ArchiveError.
template <class Step> void asArchiveError(const std::string& name, Step&& step) {
    try {
        step();
    } catch (const ArchiveError&) {
        throw;
    } catch (const Exception& e) {
        throw ArchiveError("Cannot read entry " + name + ": " + e.msg());
    }
}

// One raw inflater, made on first use and reset for each entry.
class Inflater {
public:
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (made_)
            inflateEnd(&z_);
    }
    // Inflates raw deflate data into the `wanted` bytes at `out` and stops there, as the zip
    // reader stops at the size an entry declares; the count inflated, or -1 for damaged data.
    int64_t inflateWhole(const unsigned char* data, uint64_t size, unsigned char* out, size_t wanted) {
        if (!made_ && inflateInit2(&z_, -MAX_WBITS) != Z_OK)
            return -1;
        made_ = true;
        if (inflateReset(&z_) != Z_OK)
            return -1;
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(size);
        z_.next_out = out;
        z_.avail_out = static_cast<uInt>(wanted);
        const int rc = inflate(&z_, Z_FINISH);
        const bool sound = rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR;
        return sound ? static_cast<int64_t>(z_.total_out) : -1;
    }

private:
    z_stream z_{};
    bool made_ = false;
};

// Closes the open entry of a reader unless the copy closed it itself.
struct EntryCloser {
    unzFile reader;
    bool open = true;
    ~EntryCloser() {
        if (open)
            unzCloseCurrentFile(reader);
    }
};

struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

// The entry's DOS-style date as the file's access and modification time, taken as local time.
void setTimes(HANDLE file, const tm_unz& date) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(date.tm_year);
    local.wMonth = static_cast<WORD>(date.tm_mon + 1);
    local.wDay = static_cast<WORD>(date.tm_mday);
    local.wHour = static_cast<WORD>(date.tm_hour);
    local.wMinute = static_cast<WORD>(date.tm_min);
    local.wSecond = static_cast<WORD>(date.tm_sec);
    FILETIME localTime{}, utc{};
    if (SystemTimeToFileTime(&local, &localTime) && LocalFileTimeToFileTime(&localTime, &utc))
        SetFileTime(file, nullptr, &utc, &utc);
}

} // namespace

struct Archive::Entry {
    unz_file_info64 info{};
    unz64_file_pos position{};
    bool inZip = false; // the entry was listed from the zip file and can be read from it
    SmartPtr<BackingStore> content;
};

struct Archive::Contents {
    unzFile reader = nullptr;
    std::unique_ptr<ZipFileFunctions> source;
    std::map<std::string, Entry> entries;
    // The inflater of entries read in place, and where they are inflated, kept for the next.
    Inflater inflater;
    std::vector<unsigned char> inflated;
};

Archive::Archive(const File& file) : file_(file), contents_(std::make_unique<Contents>()) {}

Archive::~Archive() {
    close();
}

void Archive::SetBackingFile(const File& file) {
    file_ = file;
}

File Archive::getFile() const {
    return file_;
}

void Archive::close() {
    if (contents_->reader) {
        unzClose(contents_->reader);
        contents_->reader = nullptr;
    }
}

void Archive::load() {
    if (!loaded_)
        reload();
}

void Archive::reload() {
    close();
    std::wstring path = textOf(file_);
    if (!contents_->source)
        contents_->source = std::make_unique<ZipFileFunctions>();
    zlib_filefunc64_def memory = contents_->source->memory();
    contents_->reader = unzOpen2_64(path.c_str(), &memory);
    if (!contents_->reader) {
        zlib_filefunc64_def disk = ZipFileFunctions::disk();
        contents_->reader = unzOpen2_64(path.c_str(), &disk);
    }
    if (!contents_->reader)
        throw ArchiveError("Invalid input file " + narrow(path));
    list();
    loaded_ = true;
}

// Puts every entry of the zip file into the table. A name already in the table keeps its
// content; its place in the zip file is updated. Of several entries with one name the first counts.
void Archive::list() {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(contents_->reader, &global) != UNZ_OK)
        throw ArchiveError("Cant get to start of archive");
    if (global.number_entry == 0)
        return;
    if (unzGoToFirstFile(contents_->reader) != UNZ_OK)
        throw ArchiveError("Cant get to start of archive");
    // The name buffer grows to the longest name met, up to MAX_NAME.
    std::vector<char> name(256);
    std::set<std::string> seen;
    int rc = UNZ_OK;
    do {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(contents_->reader, &info, name.data(), name.size(), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            throw ArchiveError("Invalid FileInfo field");
        const size_t length = std::min<size_t>(info.size_filename, MAX_NAME);
        if (length >= name.size()) {
            name.resize(length + 1);
            if (unzGetCurrentFileInfo64(contents_->reader, &info, name.data(), name.size(), nullptr, 0,
                                        nullptr, 0) != UNZ_OK)
                throw ArchiveError("Invalid FileInfo field");
        }
        unz64_file_pos position{};
        if (unzGetFilePos64(contents_->reader, &position) != UNZ_OK)
            throw ArchiveError("Cannot get file pos");
        std::string key(name.data(), length);
        if (seen.insert(key).second) {
            Entry& entry = contents_->entries[key];
            entry.info = info;
            entry.position = position;
            entry.inZip = true;
        }
        rc = unzGoToNextFile(contents_->reader);
    } while (rc == UNZ_OK);
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        throw ArchiveError("Invalid FileInfo field");
}

Archive::Entry& Archive::find(const std::string& name) {
    auto it = contents_->entries.find(name);
    if (it == contents_->entries.end())
        throw ArchiveError("File does not exist");
    return it->second;
}

void Archive::openEntry(const Entry& entry, bool raw) {
    unz64_file_pos position = entry.position;
    if (!entry.inZip || unzGoToFilePos64(contents_->reader, &position) != UNZ_OK)
        throw ArchiveError("Cannot goto file pos");
    if (unzOpenCurrentFile2(contents_->reader, nullptr, nullptr, raw ? 1 : 0) != UNZ_OK)
        throw ArchiveError("Can't open file");
}

std::vector<char>& Archive::copyBuffer(uint64_t declared) {
    // One byte beyond the declared size, so an entry longer than it declares is seen.
    const size_t wanted = declared >= COPY_PIECE ? COPY_PIECE : static_cast<size_t>(declared) + 1;
    if (copyBuffer_.size() < wanted)
        copyBuffer_.resize(wanted);
    return copyBuffer_;
}

void Archive::setEntryLimits(uint64_t maxInflatedSize, uint32_t maxRatio) {
    maxInflatedSize_ = maxInflatedSize;
    maxRatio_ = maxRatio;
}

void Archive::checkLimits(const std::string& name, const Entry& entry) const {
    const uint64_t inflated = entry.info.uncompressed_size;
    const uint64_t stored = entry.info.compressed_size;
    bool tooLarge = inflated > maxInflatedSize_;
    bool tooDense =
        maxRatio_ != 0 && inflated > kRatioFloor && (stored == 0 || inflated / stored > maxRatio_);
    if (tooLarge || tooDense)
        throw ArchiveError("Entry too large to read " + name);
}

void Archive::checkTotals(size_t maxEntries, uint64_t maxInflatedBytes) const {
    size_t count = 0;
    uint64_t inflated = 0;
    for (const auto& [name, entry] : contents_->entries) {
        if (!entry.inZip)
            continue;
        if (++count > maxEntries)
            throw ArchiveError("Archive holds more than " + std::to_string(maxEntries) + " entries");
        inflated += entry.info.uncompressed_size; // each at most 2^64 - 1: checked before it can wrap
        if (entry.info.uncompressed_size > maxInflatedBytes || inflated > maxInflatedBytes)
            throw ArchiveError("Archive inflates to more than " + std::to_string(maxInflatedBytes) +
                               " bytes");
    }
}

uint64_t Archive::declaredSize(const std::string& name) const {
    auto it = contents_->entries.find(name);
    if (it == contents_->entries.end() || !it->second.inZip)
        throw ArchiveError("File does not exist");
    return it->second.info.uncompressed_size;
}

uint32_t Archive::declaredCrc(const std::string& name) const {
    auto it = contents_->entries.find(name);
    if (it == contents_->entries.end() || !it->second.inZip)
        throw ArchiveError("File does not exist");
    return static_cast<uint32_t>(it->second.info.crc);
}

template <class Sink> void Archive::copyEntry(const std::string& name, const Entry& entry, Sink&& sink) {
    checkLimits(name, entry);
    openEntry(entry);
    EntryCloser closer{contents_->reader};
    const uint64_t declared = entry.info.uncompressed_size;
    std::vector<char>& piece = copyBuffer(declared);
    uint64_t total = 0;
    int n;
    while ((n = unzReadCurrentFile(contents_->reader, piece.data(), static_cast<unsigned>(piece.size()))) >
           0) {
        // More bytes than declared is damage: nothing beyond the checked size is written.
        if (static_cast<unsigned>(n) > declared - total)
            throw ArchiveError("CRC error reading archive");
        asArchiveError(name, [&] { sink(piece.data(), static_cast<size_t>(n)); });
        total += static_cast<unsigned>(n);
    }
    closer.open = false;
    int closed = unzCloseCurrentFile(contents_->reader);
    // A short entry closes without a CRC check, so its size is checked as well.
    if (n < 0 || closed == UNZ_CRCERROR || total != declared)
        throw ArchiveError("CRC error reading archive");
}

const unsigned char* Archive::bytesInPlace(const std::string& name, const Entry& entry, uint64_t maxStored) {
    const unz_file_info64& info = entry.info;
    const bool stored = info.compression_method == 0 && info.compressed_size == info.uncompressed_size;
    const bool deflated = info.compression_method == Z_DEFLATED;
    const bool encrypted = (info.flag & 1) != 0;
    if ((!stored && !deflated) || encrypted ||
        info.uncompressed_size > (stored ? maxStored : MAX_FIRST_CACHE) ||
        info.compressed_size > UINT32_MAX || !contents_->source)
        return nullptr;
    checkLimits(name, entry);
    openEntry(entry, true);
    EntryCloser closer{contents_->reader};
    const unsigned char* data =
        contents_->source->bytesAt(unzGetCurrentFileZStreamPos64(contents_->reader), info.compressed_size);
    if (!data)
        return nullptr;
    const size_t size = static_cast<size_t>(info.uncompressed_size);
    const unsigned char* bytes = data;
    if (deflated) {
        std::vector<unsigned char>& inflated = contents_->inflated;
        if (inflated.size() < std::max<size_t>(size, 1)) // zlib takes no null output, even for none
            inflated.resize(std::max<size_t>(size, 1));
        if (contents_->inflater.inflateWhole(data, info.compressed_size, inflated.data(), size) !=
            static_cast<int64_t>(size))
            throw ArchiveError("CRC error reading archive");
        bytes = inflated.data();
    }
    if (crc32Of(0, bytes, size) != info.crc)
        throw ArchiveError("CRC error reading archive");
    return bytes;
}

SmartPtr<BackingStore> Archive::readInPlace(const std::string& name, const Entry& entry) {
    const unsigned char* bytes = bytesInPlace(name, entry, MAX_FIRST_CACHE);
    if (!bytes)
        return nullptr;
    const size_t size = static_cast<size_t>(entry.info.uncompressed_size);
    SmartPtr<BackingStore> content(new BackingStore(static_cast<int>(size), nullptr));
    asArchiveError(name, [&] { content->write(reinterpret_cast<const char*>(bytes), size); });
    return content;
}

SmartPtr<BackingStore> Archive::read(const std::string& name) {
    if (!contents_->reader)
        throw ArchiveError("Archive not opened for reading");
    Entry& entry = find(name);
    if (entry.content) {
        entry.content->seekStart(0);
        return entry.content;
    }
    SmartPtr<BackingStore> content = readInPlace(name, entry);
    if (!content) {
        size_t first = static_cast<size_t>(std::min<uint64_t>(entry.info.uncompressed_size, MAX_FIRST_CACHE));
        content = SmartPtr<BackingStore>(new BackingStore(static_cast<int>(first), nullptr));
        copyEntry(name, entry, [&](const char* bytes, size_t n) { content->write(bytes, n); });
    }
    content->seekStart(0);
    entry.content = content;
    return content;
}

SmartPtr<BackingStore> Archive::read(const std::wstring& name) {
    return read(narrow(name));
}

// Reads into memory every entry of the zip file that is in the table without content.
void Archive::readAll() {
    for (auto& [name, entry] : contents_->entries) {
        if (!entry.content && entry.inZip)
            read(name);
    }
}

void Archive::extract(const File& folder, const std::string& name) {
    if (!contents_->reader)
        throw ArchiveError("Archive not opened for reading");
    Entry& entry = find(name);
    checkName(name);
    if (isFolderName(name))
        return;
    checkLimits(name, entry);
    unz64_file_pos position = entry.position;
    if (!entry.inZip || unzGoToFilePos64(contents_->reader, &position) != UNZ_OK)
        throw ArchiveError("Cannot goto file pos");
    std::wstring target = textOf(folder / name);
    HandleCloser file{CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        throw ArchiveError("Cannot open output file");
    auto put = [&](const char* bytes, size_t n) {
        DWORD written = 0;
        if (!WriteFile(file.handle, bytes, static_cast<DWORD>(n), &written, nullptr) || written != n)
            throw ArchiveError("Cannot write output file");
    };
    try {
        // An entry of a zip file held in memory is checked whole first, then written at once; a
        // stored one of any size straight from the file's bytes.
        if (const unsigned char* bytes = bytesInPlace(name, entry, UINT32_MAX))
            put(reinterpret_cast<const char*>(bytes), static_cast<size_t>(entry.info.uncompressed_size));
        else
            copyEntry(name, entry, put);
    } catch (...) {
        // A half-written file is never left behind as if it were the entry.
        CloseHandle(file.handle);
        file.handle = INVALID_HANDLE_VALUE;
        DeleteFileW(target.c_str());
        throw;
    }
    setTimes(file.handle, entry.info.tmu_date);
}

void Archive::extract(const File& folder, const std::wstring& name) {
    extract(folder, narrow(name));
}

void Archive::extract(const File& folder) {
    if (contents_->entries.empty()) {
        if (!contents_->reader)
            throw ArchiveError("Cant get to start of archive");
        list();
    }
    // Every name is checked before anything is written.
    for (const auto& [name, entry] : contents_->entries)
        checkName(name);
    for (const auto& [name, entry] : contents_->entries) {
        (folder / name).path().mkdirs();
        extract(folder, name);
    }
}

void Archive::add(const File& source, const File& root) {
    if (source.isFolder()) {
        File base = textOf(root).empty() ? source : root;
        for (const File& child : File::getFilesInDir(source, std::wstring(L"*"))) {
            std::wstring childName = textOf(child);
            if (childName == L"." || childName == L"..")
                continue;
            add(source / child, base);
        }
        return;
    }
    std::string path = narrow(textOf(source));
    std::string prefix = narrow(textOf(root));
    if (path.compare(0, prefix.size(), prefix) != 0)
        throw ArchiveError("File doesnt contain root");
    std::string name = path.substr(prefix.size());
    if (!name.empty() && (name[0] == '\\' || name[0] == '/'))
        name.erase(0, 1);
    name = slashed(name);
    if (contents_->entries.count(name))
        return; // the entry keeps its record; the new content is not taken
    SmartPtr<BackingStore> content(new BackingStore(ADD_CACHE, nullptr));
    if (!content->load(source))
        throw ArchiveError("Can't open file");
    content->seekStart(0);
    contents_->entries[name].content = content;
}

void Archive::remove(const std::string& name) {
    contents_->entries.erase(name);
}

void Archive::remove(const std::wstring& name) {
    remove(narrow(name));
}

void Archive::remove(const File& folder) {
    // Entry names may use either separator, so both sides are compared with "/".
    std::string prefix = slashed(narrow(textOf(folder)));
    for (auto it = contents_->entries.begin(); it != contents_->entries.end();) {
        std::string name = slashed(it->first);
        bool below = name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                     name[prefix.size()] == '/';
        if (name == prefix || below)
            it = contents_->entries.erase(it);
        else
            ++it;
    }
}

void Archive::write(const std::string& name, SmartPtr<BackingStore> data) {
    Entry& entry = contents_->entries[name];
    if (entry.content)
        entry.content->clear();
    else
        entry.content = SmartPtr<BackingStore>(new BackingStore(WRITE_CACHE, nullptr));
    if (!data)
        return;
    data->seekStart(0);
    std::vector<char> piece(4096);
    size_t n;
    while ((n = data->read(piece.data(), piece.size())) > 0)
        entry.content->write(piece.data(), n);
}

void Archive::write(const std::wstring& name, SmartPtr<BackingStore> data) {
    write(narrow(name), data);
}

bool Archive::exists(const std::string& name) {
    return contents_->entries.count(name) > 0;
}

bool Archive::exists(const std::wstring& name) {
    return exists(narrow(name));
}

std::list<std::string> Archive::getEntries() const {
    std::list<std::string> names;
    for (const auto& [name, entry] : contents_->entries)
        names.push_back(name);
    return names;
}

// Writes the table to a new zip file beside the old one and puts it in the old one's place, so a
// failed save leaves the old file as it was.
void Archive::save() {
    if (contents_->reader) {
        readAll();
        close();
    }
    std::wstring target = textOf(file_);
    removeOrphanedTemporaries(textOf(file_.path()));
    const TemporaryBeside claimed(target);
    const std::wstring& temporary = claimed.path();
    zlib_filefunc64_def disk = ZipFileFunctions::disk();
    zipFile zip = zipOpen2_64(temporary.c_str(), APPEND_STATUS_CREATE, nullptr, &disk);
    if (!zip)
        throw ArchiveError("Invalid output file");
    try {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        zip_fileinfo info{};
        info.tmz_date.tm_year = now.wYear;
        info.tmz_date.tm_mon = now.wMonth - 1u;
        info.tmz_date.tm_mday = now.wDay;
        info.tmz_date.tm_hour = now.wHour;
        info.tmz_date.tm_min = now.wMinute;
        info.tmz_date.tm_sec = now.wSecond;
        std::vector<char>& piece = copyBuffer(COPY_PIECE);
        for (auto& [name, entry] : contents_->entries) {
            if (!entry.content)
                continue;
            BackingStore& content = *entry.content;
            int zip64 = content.size() >= 0xFFFFFFFFu ? 1 : 0;
            if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      9, zip64) != ZIP_OK)
                throw ArchiveError("Invalid output file");
            size_t position = content.tell();
            content.seekStart(0);
            size_t n;
            bool written = true;
            while (written && (n = content.read(piece.data(), piece.size())) > 0)
                written = zipWriteInFileInZip(zip, piece.data(), static_cast<unsigned>(n)) == ZIP_OK;
            content.seekStart(position);
            if (!written)
                throw ArchiveError("Invalid output file");
            if (zipCloseFileInZip(zip) != ZIP_OK)
                throw ArchiveError("Can't close output file");
        }
        int closed = zipClose(zip, nullptr);
        zip = nullptr;
        if (closed != ZIP_OK)
            throw ArchiveError("Can't close output file");
        if (!replaceFile(temporary, target))
            throw ArchiveError("Invalid output file");
    } catch (...) {
        if (zip)
            zipClose(zip, nullptr);
        DeleteFileW(temporary.c_str());
        throw;
    }
}

bool Archive::cacheArchive(File file, SmartPtr<Library> archive) {
    SmartPtr<Library> previous;
    {
        std::lock_guard<std::mutex> guard(cache().lock);
        SmartPtr<Library>& slot = cache().archives[textOf(file)];
        previous = slot;
        slot = archive;
    }
    return true; // the previous archive is released outside the lock
}

bool Archive::uncacheArchive(File file) {
    SmartPtr<Library> previous;
    std::lock_guard<std::mutex> guard(cache().lock);
    auto it = cache().archives.find(textOf(file));
    if (it == cache().archives.end())
        return false;
    previous = it->second;
    cache().archives.erase(it);
    return true;
}

SmartPtr<Library> Archive::getArchive(File file) {
    std::lock_guard<std::mutex> guard(cache().lock);
    auto it = cache().archives.find(textOf(file));
    return it == cache().archives.end() ? SmartPtr<Library>() : it->second;
}

} // namespace Qvist::Services
