/*
 * Checks that the exception types keep their name and message when handled as the base Exception,
 * and that repr, streaming and catch clauses agree on them.
 */
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Qvist;

TEST(Exception, TextFormsOfTheFamily) {
    struct Case {
        // Held by value, so each derived object is sliced to its base; name and repr must
        // therefore work from what the base itself holds.
        Exception e;
        const char* name;
        const char* repr;
    };
    // The repr is the name, a colon with a blank, and the message; the separator stays when the
    // message is empty. DatabaseCorrupted goes by the name of its parent.
    const Case cases[] = {
        {InterruptedException(), "InterruptedException", "InterruptedException: "},
        {SuppressSignal(), "SuppressSignal", "SuppressSignal: Stop further processing of this signal"},
        {XUL::KeyError("width"), "KeyError", "KeyError: Unknown Key: width"},
        {Db::DatabaseCorrupted("Database is corrupted"), "DatabaseException",
         "DatabaseException: Database is corrupted"},
        {Services::ArchiveError("x"), "ArchiveError", "ArchiveError: x"},
        {Exception("Could not gain mutex lock."), "Could not gain mutex lock.",
         "Could not gain mutex lock.: "},
        {Exception("Semaphore::wait()", "details"), "Semaphore::wait()", "Semaphore::wait(): details"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.e.name(), c.name);
        EXPECT_EQ(c.e.repr(), c.repr);
    }
}

TEST(Exception, StreamingWritesExactlyRepr) {
    std::ostringstream out;
    out << XUL::KeyError("k");
    EXPECT_EQ(out.str(), "KeyError: Unknown Key: k");
}

TEST(Exception, CorruptedIsCaughtAsDatabaseExceptionAndAsException) {
    try {
        // If no handler matched, the exception would leave the test body and GoogleTest would
        // report a failure.
        throw Db::DatabaseCorrupted("Database is corrupted");
    } catch (const Db::DatabaseException& e) {
        EXPECT_EQ(e.msg(), "Database is corrupted");
    }
    try {
        throw Db::DatabaseCorrupted("c");
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "DatabaseException");
    }
}
