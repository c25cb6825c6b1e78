// The family of framework exceptions: each fixes its type name and, for some, its message.
#pragma once
#include "core/Exception.h"
#include "core/SuppressSignal.h"

#define QV_DECLARE_EXCEPTION(Class, Name)                                                                    \
    class Class : public ::Qvist::Exception {                                                                \
    public:                                                                                                  \
        explicit Class(const std::string& message) : ::Qvist::Exception(Name, message) {}                    \
    }

namespace Qvist {

QV_DECLARE_EXCEPTION(IOException, "IOException");
QV_DECLARE_EXCEPTION(PathException, "PathException");
QV_DECLARE_EXCEPTION(JpegException, "JpegException");

class InterruptedException : public Exception {
public:
    InterruptedException() : Exception("InterruptedException", "") {}
};

class FontException : public Exception {
public:
    explicit FontException(const std::string& message) : Exception("FontException", message) {}
    // From a font-library error code: "FreeType Error: " and the library's text for it.
    explicit FontException(int error);
};

namespace Util {
QV_DECLARE_EXCEPTION(SharedLibraryError, "SharedLibraryError");
QV_DECLARE_EXCEPTION(HelpError, "HelpError");
} // namespace Util

namespace Services {
QV_DECLARE_EXCEPTION(ArchiveError, "ArchiveError");
QV_DECLARE_EXCEPTION(URLException, "URLException");
QV_DECLARE_EXCEPTION(ElementTypeNotFoundException, "ElementTypeNotFoundException");
} // namespace Services

namespace XUL {
QV_DECLARE_EXCEPTION(ToolkitException, "ToolkitException");
class KeyError : public Exception {
public:
    explicit KeyError(const std::string& key) : Exception("KeyError", "Unknown Key: " + key) {}
};
} // namespace XUL

namespace Dom {
QV_DECLARE_EXCEPTION(AttributeException, "AttributeException");
QV_DECLARE_EXCEPTION(NodeFactoryException, "NodeFactoryException");
} // namespace Dom

namespace Db {
class Database;
class DatabaseException : public Exception {
public:
    explicit DatabaseException(const std::string& message) : Exception("DatabaseException", message) {}
    // The given text followed directly by the connection's current error text.
    DatabaseException(const std::string& message, Database& db);
};
class DatabaseCorrupted : public DatabaseException {
public:
    explicit DatabaseCorrupted(const std::string& message) : DatabaseException(message) {}
};
} // namespace Db

} // namespace Qvist
