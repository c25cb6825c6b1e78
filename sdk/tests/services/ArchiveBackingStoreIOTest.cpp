/*
 * Stores properties as one entry of a zip archive and checks what comes back from memory and from
 * disk. The tests build a zip at the shared path kZip with archiveWith, then wrap the loaded
 * archive and an entry path in an ArchiveBackingStoreIO. Reads and writes go through that object,
 * either directly or by way of a PropertyManager.
 */
#include "core/Exceptions.h"
#include "core/File.h"
#include "properties/PropertyManager.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/ZipBuilder.h"
#include "services/ArchiveBackingStoreIO.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

using Qvist::File;
using Qvist::PropertyManager;
using Qvist::SmartPtr;
using Qvist::Services::Archive;
using Qvist::Services::ArchiveBackingStoreIO;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

const File kZip(L"C:\\work\\settings.zip");

SmartPtr<Archive> archiveWith(const QvTesting::ZipBuilder& zip) {
    kZip.path().mkdirs();
    EXPECT_TRUE(storeWithText(zip.build())->save(kZip));
    SmartPtr<Archive> archive(new Archive(kZip));
    archive->load();
    return archive;
}

TEST(ArchiveBackingStoreIO, AMissingEntryReadsAsNull) {
    SmartPtr<Archive> archive = archiveWith(QvTesting::ZipBuilder().add("other.xml", "<x/>"));
    // The path has a backslash and names nothing in the zip. The io object answers with a null
    // store, where Archive::read itself throws for a missing name.
    SmartPtr<ArchiveBackingStoreIO> io(new ArchiveBackingStoreIO(archive, File(L"props\\device.xml")));
    EXPECT_FALSE(io->read());
}

TEST(ArchiveBackingStoreIO, AWrittenEntryIsSavedWithTheArchiveUnderItsZipName) {
    SmartPtr<Archive> archive = archiveWith(QvTesting::ZipBuilder().add("other.xml", "<x/>"));
    SmartPtr<ArchiveBackingStoreIO> io(new ArchiveBackingStoreIO(archive, File(L"props/device.xml")));
    io->write(storeWithText("<device/>"));
    EXPECT_EQ(textOfStore(*io->read()), "<device/>");

    // A second Archive on the same path sees only what is on disk, so it proves that write() also
    // saved the zip without a separate save() call, and that other.xml survived the rewrite.
    SmartPtr<Archive> again(new Archive(kZip));
    again->load();
    ASSERT_TRUE(again->exists(std::string("props/device.xml")));
    EXPECT_EQ(textOfStore(*again->read(std::string("props/device.xml"))), "<device/>");
    EXPECT_EQ(textOfStore(*again->read(std::string("other.xml"))), "<x/>");
}

TEST(ArchiveBackingStoreIO, AnEntryNamedWithBackslashesIsFoundUnderThatName) {
    SmartPtr<Archive> archive = archiveWith(QvTesting::ZipBuilder().add("props\\old.xml", "<old/>"));
    SmartPtr<ArchiveBackingStoreIO> io(new ArchiveBackingStoreIO(archive, File(L"props\\old.xml")));
    EXPECT_EQ(textOfStore(*io->read()), "<old/>");
}

TEST(ArchiveBackingStoreIO, APropertyManagerRoundTrips) {
    SmartPtr<Archive> archive = archiveWith(QvTesting::ZipBuilder().add("a.txt", "a"));
    SmartPtr<ArchiveBackingStoreIO> io(new ArchiveBackingStoreIO(archive, File(L"props\\job.xml")));
    PropertyManager m;
    m["Copies"] = 3;
    m["Finishing"]["Staple"] = "TopLeft";
    m.saveIO(io);
    PropertyManager back;
    EXPECT_TRUE(back.loadIO(io));
    // The number 3 went in as an integer and is compared as text after the round trip.
    EXPECT_EQ(static_cast<std::string>(back["Copies"]), "3");
    EXPECT_EQ(static_cast<std::string>(back["Finishing"]["Staple"]), "TopLeft");
}

} // namespace
