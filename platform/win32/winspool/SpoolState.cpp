#include "SpoolState.h"
#include "qvplatform/Immortal.h"

#include "SpoolText.h"
#include "qvplatform.h"
#include "qvplatform/StateFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>

namespace QvSpool {

const wchar_t* const kDefaultEnvironment = L"Windows x64";

// ---- the model -------------------------------------------------------------------------------

namespace {

// The first of `items` whose name, as `nameOf` gives it, is `name` without case; null when none.
template <class Items, class NameOf>
auto byName(Items& items, const std::wstring& name, NameOf nameOf) -> decltype(&*items.begin()) {
    for (auto& item : items) {
        if (equalNoCase(nameOf(item), name))
            return &item;
    }
    return nullptr;
}

const std::wstring& serverName(const ServerRec& s) {
    return s.name;
}

} // namespace

Value* DataKey::find(const std::wstring& name) {
    auto* v = byName(values, name, [](auto& n) -> const std::wstring& { return n.first; });
    return v ? &v->second : nullptr;
}

void DataKey::set(const std::wstring& name, const Value& value) {
    if (Value* v = find(name))
        *v = value;
    else
        values.emplace_back(name, value);
}

bool DataKey::remove(const std::wstring& name) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (equalNoCase(it->first, name)) {
            values.erase(it);
            return true;
        }
    }
    return false;
}

std::wstring fullPrinterName(const std::wstring& server, const std::wstring& name) {
    return server.empty() ? name : server + L"\\" + name;
}

std::wstring PrinterRec::fullName() const {
    return fullPrinterName(setup.server, setup.name);
}

DataKey* PrinterRec::key(const std::wstring& path) {
    return byName(keys, path, [](const DataKey& k) -> const std::wstring& { return k.path; });
}

DataKey& PrinterRec::makeKey(const std::wstring& path) {
    // Creating a key creates the keys above it, as in the registry.
    for (size_t cut = path.find(L'\\'); cut != std::wstring::npos; cut = path.find(L'\\', cut + 1)) {
        if (!key(path.substr(0, cut)))
            keys.push_back({path.substr(0, cut), {}});
    }
    if (DataKey* k = key(path))
        return *k;
    keys.push_back({path, {}});
    return keys.back();
}

const Bytes* PrinterRec::userDevmode(const std::wstring& user) const {
    auto* u = byName(userDevmodes, user, [](auto& d) -> const std::wstring& { return d.first; });
    return u ? &u->second : nullptr;
}

void PrinterRec::setUserDevmode(const std::wstring& user, const std::optional<Bytes>& devmode) {
    for (auto it = userDevmodes.begin(); it != userDevmodes.end(); ++it) {
        if (equalNoCase(it->first, user)) {
            if (devmode)
                it->second = *devmode;
            else
                userDevmodes.erase(it);
            return;
        }
    }
    if (devmode)
        userDevmodes.emplace_back(user, *devmode);
}

FormSetup* ServerRec::findForm(const std::wstring& formName) {
    return byName(forms, formName, [](const FormSetup& f) -> const std::wstring& { return f.name; });
}

World::World() : monitors{L"Local Port", L"Standard TCP/IP Port"}, servers{ServerRec{}} {}

PrinterRec* World::findPrinter(const std::wstring& fullName) {
    return byName(printers, fullName, [](const PrinterRec& p) { return p.fullName(); });
}

DriverSetup* World::findDriver(const std::wstring& name, const std::wstring& environment) {
    const std::wstring env = environment.empty() ? kDefaultEnvironment : environment;
    for (auto& d : drivers) {
        if (equalNoCase(d.name, name) && equalNoCase(d.environment, env))
            return &d;
    }
    return nullptr;
}

PortSetup* World::findPort(const std::wstring& name) {
    return byName(ports, name, [](const PortSetup& p) -> const std::wstring& { return p.name; });
}

Job* World::findJob(uint32_t id) {
    for (auto& j : jobs) {
        if (j.id == id)
            return &j;
    }
    return nullptr;
}

bool World::hasMonitor(const std::wstring& name) const {
    return byName(monitors, name, [](const std::wstring& m) -> const std::wstring& { return m; });
}

ServerRec* World::findServer(const std::wstring& name) {
    return byName(servers, name, serverName);
}

ServerRec& World::server(const std::wstring& name) {
    if (ServerRec* s = findServer(name))
        return *s;
    servers.push_back(ServerRec{name});
    return servers.back();
}

bool World::knownServer(const std::wstring& name) const {
    return byName(servers, name, serverName) ||
           byName(printers, name, [](const PrinterRec& p) -> const std::wstring& { return p.setup.server; });
}

// ---- the state file --------------------------------------------------------------------------

namespace {

const char kHeader[] = "qvspool";

using Fields = std::vector<std::pair<std::string, std::string>>;

class Line {
public:
    explicit Line(const char* kind) : text_(kind) {}
    Line& str(const char* key, const std::wstring& value) { return raw(key, escapeField(toUtf8(value))); }
    Line& num(const char* key, uint64_t value) { return raw(key, std::to_string(value)); }
    Line& snum(const char* key, int64_t value) { return raw(key, std::to_string(value)); }
    Line& hex(const char* key, const Bytes& value) { return raw(key, toHex(value)); }
    const std::string& text() const { return text_; }

private:
    Line& raw(const char* key, const std::string& value) {
        text_ += ' ';
        text_ += key;
        text_ += '=';
        text_ += value;
        return *this;
    }
    std::string text_;
};

class Record {
public:
    explicit Record(const Fields& f) : fields_(f) {}
    std::wstring str(const char* key) const { return fromUtf8(unescapeField(get(key))); }
    uint64_t num(const char* key) const { return std::strtoull(get(key).c_str(), nullptr, 10); }
    int32_t snum(const char* key) const {
        return static_cast<int32_t>(std::strtoll(get(key).c_str(), nullptr, 10));
    }
    Bytes hex(const char* key) const { return fromHex(get(key)); }
    bool has(const char* key) const {
        for (auto& f : fields_) {
            if (f.first == key)
                return true;
        }
        return false;
    }
    std::vector<std::wstring> all(const char* key) const {
        std::vector<std::wstring> out;
        for (auto& f : fields_) {
            if (f.first == key)
                out.push_back(fromUtf8(unescapeField(f.second)));
        }
        return out;
    }

private:
    std::string get(const char* key) const {
        for (auto& f : fields_) {
            if (f.first == key)
                return f.second;
        }
        return {};
    }
    const Fields& fields_;
};

// A named value of a printer key or of a server, as one line of `kind` and back.
std::string valueLine(const char* kind, const NamedValue& v) {
    return Line(kind).str("name", v.first).num("type", v.second.type).hex("data", v.second.data).text();
}

NamedValue namedValueOf(const Record& r) {
    return {r.str("name"), Value{static_cast<uint32_t>(r.num("type")), r.hex("data")}};
}

// The state file's lines after its first (the header), as `serialise` writes them.
std::string records(const World& w) {
    std::ostringstream out;
    for (auto& m : w.monitors)
        out << Line("monitor").str("name", m).text() << '\n';
    for (auto& d : w.drivers) {
        Line l("driver");
        l.str("name", d.name).str("env", d.environment).num("cver", d.cVersion).str("path", d.driverPath);
        l.str("data", d.dataFile).str("config", d.configFile).str("help", d.helpFile);
        for (auto& dep : d.dependentFiles)
            l.str("dep", dep);
        l.str("monitor", d.monitorName).str("datatype", d.defaultDataType).num("version", d.driverVersion);
        l.num("date", d.driverDate).str("mfg", d.mfgName).str("url", d.oemUrl).str("hwid", d.hardwareId);
        out << l.str("provider", d.provider).text() << '\n';
    }
    for (auto& p : w.ports) {
        Line l("port");
        l.str("name", p.name).str("monitor", p.monitor).str("desc", p.description).num("type", p.type);
        out << l.hex("config", p.config).str("deviceid", p.deviceId).text() << '\n';
    }
    for (auto& s : w.servers) {
        out << Line("server").str("name", s.name).num("access", s.access).text() << '\n';
        for (auto& f : s.forms) {
            Line l("form");
            l.str("name", f.name).num("flags", f.flags).snum("cx", f.cx).snum("cy", f.cy).snum("l", f.left);
            out << l.snum("t", f.top).snum("r", f.right).snum("b", f.bottom).text() << '\n';
        }
        for (auto& v : s.data)
            out << valueLine("serverdata", v) << '\n';
    }
    for (auto& p : w.printers) {
        const PrinterSetup& s = p.setup;
        Line l("printer");
        l.str("name", s.name).str("server", s.server).str("port", s.port).str("driver", s.driver);
        l.str("share", s.shareName).str("comment", s.comment).str("location", s.location);
        l.str("processor", s.printProcessor).str("datatype", s.datatype).num("attrs", s.attributes);
        l.num("access", s.access).num("status", p.status);
        l.num("priority", s.priority).num("defaultpriority", s.defaultPriority);
        if (p.globalDevmode)
            l.hex("devmode", *p.globalDevmode);
        out << l.text() << '\n';
        for (auto& u : p.userDevmodes)
            out << Line("userdevmode").str("user", u.first).hex("devmode", u.second).text() << '\n';
        for (auto& k : p.keys) {
            out << Line("key").str("path", k.path).text() << '\n';
            for (auto& v : k.values)
                out << valueLine("value", v) << '\n';
        }
    }
    for (auto& j : w.jobs) {
        Line l("job");
        l.num("id", j.id).str("printer", j.printer).str("doc", j.document).str("datatype", j.datatype);
        l.str("output", j.outputFile).str("user", j.user).str("machine", j.machine).num("status", j.status);
        l.num("pages", j.pages).num("time", j.submitted).num("priority", j.priority);
        if (j.devmode)
            l.hex("devmode", *j.devmode);
        out << l.str("params", j.parameters).text() << '\n';
    }
    return out.str();
}

// The state file's bytes for the world whose lines after the header are `lines`.
std::string serialise(const World& w, uint64_t generation, const std::string& lines) {
    std::string text =
        Line(kHeader).num("version", 2).num("gen", generation).num("nextjob", w.nextJob).text();
    text += '\n';
    text += lines;
    return QvPlatform::StateFile::seal(std::move(text));
}

// Splits a line at white space, as a stream reads words: the first word is the line's kind (left
// as it was on a line of no words), each further word a field "key=value" (a word without "=" is
// a key with an empty value).
Fields splitFields(const std::string& line, std::string& kind) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    Fields fields;
    bool first = true;
    for (size_t at = 0; at < line.size();) {
        if (space(line[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && !space(line[end]))
            ++end;
        const std::string_view word = std::string_view(line).substr(at, end - at);
        const size_t eq = word.find('=');
        if (first)
            kind.assign(word);
        else if (eq == std::string_view::npos)
            fields.emplace_back(std::string(word), "");
        else
            fields.emplace_back(std::string(word.substr(0, eq)), std::string(word.substr(eq + 1)));
        first = false;
        at = end;
    }
    return fields;
}

// Whether `name` is new among the names `seen` so far (without case); records it.
bool firstOf(std::vector<std::wstring>& seen, const std::wstring& name) {
    for (auto& s : seen) {
        if (equalNoCase(s, name))
            return false;
    }
    seen.push_back(name);
    return true;
}

// The world in a state file's text; false when the text is damaged: cut, with a bad end line,
// with a line of no known kind or out of place, or naming a printer, server, key or job twice.
// Texts of version 1 have no end line.
bool parse(const std::string& text, World& w) {
    std::string body;
    if (!QvPlatform::StateFile::unseal(text, body)) {
        if (text.rfind(std::string(kHeader) + " version=1 ", 0) != 0)
            return false;
        body = text;
    }
    std::istringstream in(body);
    w = World();
    w.monitors.clear();
    w.servers.clear();
    std::string line, kind;
    std::vector<std::wstring> printers, servers, keys, jobs;
    ServerRec* server = nullptr;
    PrinterRec* printer = nullptr;
    DataKey* key = nullptr;
    if (!std::getline(in, line))
        return false;
    const Fields header = splitFields(line, kind);
    if (kind != kHeader)
        return false;
    w.nextJob = static_cast<uint32_t>(Record(header).num("nextjob"));
    while (std::getline(in, line)) {
        Fields fields = splitFields(line, kind);
        Record r(fields);
        if (kind == "monitor") {
            w.monitors.push_back(r.str("name"));
        } else if (kind == "driver") {
            DriverSetup d;
            d.name = r.str("name");
            d.environment = r.str("env");
            d.cVersion = static_cast<uint32_t>(r.num("cver"));
            d.driverPath = r.str("path");
            d.dataFile = r.str("data");
            d.configFile = r.str("config");
            d.helpFile = r.str("help");
            d.dependentFiles = r.all("dep");
            d.monitorName = r.str("monitor");
            d.defaultDataType = r.str("datatype");
            d.driverVersion = r.num("version");
            d.driverDate = r.num("date");
            d.mfgName = r.str("mfg");
            d.oemUrl = r.str("url");
            d.hardwareId = r.str("hwid");
            d.provider = r.str("provider");
            w.drivers.push_back(d);
        } else if (kind == "port") {
            PortSetup p;
            p.name = r.str("name");
            p.monitor = r.str("monitor");
            p.description = r.str("desc");
            p.type = static_cast<uint32_t>(r.num("type"));
            p.config = r.hex("config");
            p.deviceId = r.str("deviceid");
            w.ports.push_back(p);
        } else if (kind == "server") {
            if (!firstOf(servers, r.str("name")))
                return false;
            w.servers.push_back(ServerRec{r.str("name"), static_cast<uint32_t>(r.num("access")), {}, {}});
            server = &w.servers.back();
            printer = nullptr;
            key = nullptr;
        } else if (kind == "form" && server) {
            FormSetup f;
            f.name = r.str("name");
            f.flags = static_cast<uint32_t>(r.num("flags"));
            f.cx = r.snum("cx");
            f.cy = r.snum("cy");
            f.left = r.snum("l");
            f.top = r.snum("t");
            f.right = r.snum("r");
            f.bottom = r.snum("b");
            server->forms.push_back(f);
        } else if (kind == "serverdata" && server) {
            server->data.push_back(namedValueOf(r));
        } else if (kind == "printer") {
            PrinterRec p;
            if (!firstOf(printers, fullPrinterName(r.str("server"), r.str("name"))))
                return false;
            keys.clear();
            p.setup.name = r.str("name");
            p.setup.server = r.str("server");
            p.setup.port = r.str("port");
            p.setup.driver = r.str("driver");
            p.setup.shareName = r.str("share");
            p.setup.comment = r.str("comment");
            p.setup.location = r.str("location");
            p.setup.printProcessor = r.str("processor");
            p.setup.datatype = r.str("datatype");
            p.setup.attributes = static_cast<uint32_t>(r.num("attrs"));
            p.setup.access = static_cast<uint32_t>(r.num("access"));
            p.status = static_cast<uint32_t>(r.num("status"));
            if (r.has("priority"))
                p.setup.priority = static_cast<uint32_t>(r.num("priority"));
            if (r.has("defaultpriority"))
                p.setup.defaultPriority = static_cast<uint32_t>(r.num("defaultpriority"));
            if (r.has("devmode"))
                p.globalDevmode = r.hex("devmode");
            w.printers.push_back(p);
            printer = &w.printers.back();
            server = nullptr;
            key = nullptr;
        } else if (kind == "userdevmode" && printer) {
            printer->userDevmodes.emplace_back(r.str("user"), r.hex("devmode"));
        } else if (kind == "key" && printer) {
            if (!firstOf(keys, r.str("path")))
                return false;
            printer->keys.push_back({r.str("path"), {}});
            key = &printer->keys.back();
        } else if (kind == "value" && key) {
            key->values.push_back(namedValueOf(r));
        } else if (kind == "job") {
            Job j;
            j.id = static_cast<uint32_t>(r.num("id"));
            if (!firstOf(jobs, std::to_wstring(j.id)))
                return false;
            j.printer = r.str("printer");
            j.document = r.str("doc");
            j.datatype = r.str("datatype");
            j.outputFile = r.str("output");
            j.user = r.str("user");
            j.machine = r.str("machine");
            j.status = static_cast<uint32_t>(r.num("status"));
            j.pages = static_cast<uint32_t>(r.num("pages"));
            j.submitted = r.num("time");
            if (r.has("priority"))
                j.priority = static_cast<uint32_t>(r.num("priority"));
            if (r.has("devmode"))
                j.devmode = r.hex("devmode");
            j.parameters = r.str("params");
            j.dataFile = jobDataPath(j.id);
            w.jobs.push_back(j);
        } else {
            return false;
        }
    }
    if (w.servers.empty())
        w.servers.push_back(ServerRec{});
    return true;
}

void makeFolders(const std::string& path) {
    for (size_t cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
        std::string part = cut == std::string::npos ? path : path.substr(0, cut);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return;
        if (cut == std::string::npos)
            return;
    }
}

// What tells one version of the state file from another: its generation (first line), its
// identity and size on disk, and its last bytes (the end line with the checksum), which change
// also when something else rewrites or damages the file in place.
struct Version {
    uint64_t generation = 0; // 0: no state file
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::string tail;

    bool operator==(const Version& o) const {
        return generation == o.generation && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               tail == o.tail;
    }
};

// Up to `length` bytes of the file from `offset` on.
std::string bytesAt(int fd, off_t offset, size_t length) {
    std::string out(length, '\0');
    size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd, out.data() + got, length - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return out;
}

// This process's id, kept up to date in a child made by fork.
pid_t thisProcess() {
    static pid_t pid = [] {
        pthread_atfork(nullptr, nullptr, [] { pid = ::getpid(); });
        return ::getpid();
    }();
    return pid;
}

// A file of the spooler's kept open across calls in this process, with the identity it had when
// opened: whether it is still the file a path names is told by that identity (a file held open
// keeps its inode, so no other file can take it meanwhile). A process made by fork shares its
// parent's open file, and so its lock: there the file counts as not held.
class HeldFile {
public:
    HeldFile() = default;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    int fd() const { return fd_; }
    // Whether this process holds a file it opened as `path`.
    bool opened(const std::string& path) const { return fd_ >= 0 && pid_ == thisProcess() && path == path_; }
    // Whether this process holds the file `st` describes.
    bool holds(const struct stat& st) const {
        return fd_ >= 0 && pid_ == thisProcess() && st.st_dev == device_ && st.st_ino == inode_;
    }
    // Opens `path` anew with `flags` (0600 when it is made), its status into `st`; false when it
    // cannot be opened.
    bool open(const std::string& path, int flags, struct stat& st) {
        close();
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return false;
        }
        fd_ = fd;
        path_ = path;
        pid_ = thisProcess();
        device_ = st.st_dev;
        inode_ = st.st_ino;
        return true;
    }
    // Forgets the file; in a forked child the parent's open file is left to the parent.
    void close() {
        if (fd_ >= 0 && pid_ == thisProcess())
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    std::string path_;
    pid_t pid_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// The version of the state file at `path`, read through `held`, which is opened anew only when
// the path names another file than the one it holds.
Version versionOf(HeldFile& held, const std::string& path) {
    constexpr off_t kTail = 64;
    constexpr size_t kChunk = 512;
    Version v;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        held.close();
        return v;
    }
    if (!held.holds(st) && !held.open(path, O_RDONLY, st))
        return v;
    const int fd = held.fd();
    v.device = st.st_dev;
    v.inode = st.st_ino;
    v.size = st.st_size;
    v.modified = st.st_mtim;
    // The first line, read in chunks until its end.
    std::string line;
    for (size_t cut = std::string::npos; cut == std::string::npos;) {
        const std::string chunk = bytesAt(fd, static_cast<off_t>(line.size()), kChunk);
        cut = chunk.find('\n');
        line.append(chunk, 0, cut);
        if (chunk.size() < kChunk)
            break;
    }
    std::string kind;
    const Fields fields = splitFields(line, kind);
    // A file without a readable generation still differs from "no file".
    v.generation = kind == kHeader ? std::max<uint64_t>(Record(fields).num("gen"), 1) : 1;
    v.tail = bytesAt(fd, st.st_size - std::min(kTail, st.st_size),
                     static_cast<size_t>(std::min(kTail, st.st_size)));
    return v;
}

// The state of this process: a copy of the world as the state file holds it.
struct Cache {
    std::mutex lock;
    World world;
    std::string path; // empty: nothing cached
    Version version;
    std::string text;                // the state file's bytes in that version
    std::vector<uint32_t> abandoned; // job records that go with the next state write
    HeldFile lockFile;               // the lock file, locked and unlocked at each call
    HeldFile stateFile;              // the version last looked at
};
Cache& cache() {
    static QvPlatform::Immortal<Cache> c;
    return c.get();
}

// The lock on the state folder's lock file, which the cache keeps open: taken at each call, and
// taken again on the file the path names now when that is another (the folder was removed and
// made again, the platform root changed).
class FileLock {
public:
    FileLock(Cache& c, const std::string& folder, bool exclusive) : held_(c.lockFile) {
        const std::string file = folder + "/lock";
        for (;;) {
            struct stat st {};
            if (!held_.opened(file)) {
                // The folders are made only when the lock file cannot be, the first time.
                if (!held_.open(file, O_RDWR | O_CREAT, st) && errno == ENOENT) {
                    makeFolders(folder);
                    held_.open(file, O_RDWR | O_CREAT, st);
                }
                if (held_.fd() < 0)
                    return;
            }
            while (::flock(held_.fd(), exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
            }
            if (::stat(file.c_str(), &st) == 0 && held_.holds(st)) {
                locked_ = true;
                return;
            }
            ::flock(held_.fd(), LOCK_UN);
            held_.close();
        }
    }
    ~FileLock() {
        if (locked_)
            ::flock(held_.fd(), LOCK_UN);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    HeldFile& held_;
    bool locked_ = false;
};

// Brings the cache up to date with the state file (caller holds both locks). A damaged file is
// kept beside and reported as ERROR_BADDB; nothing stays cached then.
DWORD refresh(Cache& c, const std::string& path) {
    Version now = versionOf(c.stateFile, path);
    if (path == c.path && now == c.version)
        return ERROR_SUCCESS;
    c.path.clear();
    World w;
    std::string text;
    if (now.generation != 0) {
        if (QvPlatform::StateFile::read(path, text) != QvPlatform::StateFile::ReadResult::Read)
            return ERROR_ACCESS_DENIED;
        if (!parse(text, w)) {
            QvPlatform::StateFile::keepDamaged(path);
            return ERROR_BADDB;
        }
    }
    c.world = std::move(w);
    c.path = path;
    c.version = now;
    c.text = std::move(text);
    return ERROR_SUCCESS;
}

// Runs a step of the state file in `folder` under both locks, as a writer holds them.
QvPlatform::StateFile::UnderLock underStateLocks(const std::string& folder) {
    return [folder](const std::function<uint32_t()>& step) -> uint32_t {
        Cache& c = cache();
        std::lock_guard<std::mutex> guard(c.lock);
        FileLock lock(c, folder, true);
        return step();
    };
}

// Writes the world when it differs from the file's version (within a StateBatch, made durable at
// its end).
DWORD save(Cache& c, const std::string& path, const std::string& folder) {
    const std::string lines = records(c.world);
    if (c.version.generation != 0 && serialise(c.world, c.version.generation, lines) == c.text)
        return ERROR_SUCCESS;
    uint64_t gen = c.version.generation + 1;
    if (c.version.generation == 0) {
        std::random_device rd;
        gen = ((static_cast<uint64_t>(rd()) << 32) | rd()) >> 1 | 1;
    }
    std::string bytes = serialise(c.world, gen, lines);
    DWORD error = QvPlatform::StateFile::replaceKeepingCopy(path, bytes, underStateLocks(folder));
    // After a failed write the process forgets its changes: the next call reads the file again.
    c.path.clear();
    if (error == ERROR_SUCCESS) {
        c.path = path;
        c.version = versionOf(c.stateFile, path);
        c.text = std::move(bytes);
    }
    return error;
}

bool isGoodState(const std::string& text) {
    World w;
    return parse(text, w);
}

} // namespace

std::string stateFolder() {
    return QvPlatform::root() + "/spooler";
}

std::string jobDataPath(uint32_t id) {
    return stateFolder() + "/jobs/" + std::to_string(id) + ".job";
}

std::string stateFile() {
    return stateFolder() + "/state";
}

namespace {

void dropAbandoned(Cache& c) {
    std::erase_if(c.world.jobs, [&](const Job& j) {
        return std::find(c.abandoned.begin(), c.abandoned.end(), j.id) != c.abandoned.end();
    });
}

} // namespace

DWORD readWorld(const std::function<void(const World&)>& fn) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    // Records of jobs abandoned with their data are never shown, and go from the file at the
    // first read that can write it (once the disk has room again).
    const bool abandoned = !c.abandoned.empty();
    FileLock lock(c, stateFolder(), abandoned);
    const std::string path = stateFile();
    if (DWORD error = refresh(c, path))
        return error;
    if (abandoned) {
        dropAbandoned(c);
        if (save(c, path, stateFolder()) == ERROR_SUCCESS) {
            c.abandoned.clear();
        } else {
            if (DWORD error = refresh(c, path))
                return error;
            dropAbandoned(c);
        }
    }
    fn(c.world);
    return ERROR_SUCCESS;
}

DWORD writeWorld(const std::function<void(World&)>& fn) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    FileLock lock(c, stateFolder(), true);
    const std::string path = stateFile();
    if (DWORD error = refresh(c, path))
        return error;
    dropAbandoned(c);
    fn(c.world);
    DWORD error = save(c, path, stateFolder());
    if (error == ERROR_SUCCESS)
        c.abandoned.clear();
    return error;
}

void abandonJob(uint32_t id) {
    ::unlink(jobDataPath(id).c_str());
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.abandoned.push_back(id);
}

DWORD recoverWorld() {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    FileLock lock(c, stateFolder(), true);
    c.path.clear();
    return QvPlatform::StateFile::recover(stateFile(), isGoodState);
}

} // namespace QvSpool
