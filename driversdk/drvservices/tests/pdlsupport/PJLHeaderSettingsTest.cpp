#include "pdlsupport/PJLHeaderSettings.h"

#include "pdlsupport/HeldFlushStream.h"
#include "pdlsupport/NameTable.h"
#include "pdlsupport/PJLSettingReads.h"

#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::RecordingStream;
using DrvTesting::ScopeChain;
using Job = SmartPtr<Dom::ScopeNode>;

TEST(NameTable, FindsEveryNameThroughItsGrowthAndNoOther) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("setting." + std::to_string(i * 7919));
    NameTable<int> table;
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(table.insert(names[i], static_cast<int>(i)));
    EXPECT_FALSE(table.insert(names[5], -1)) << "a name held already keeps its first value";
    EXPECT_EQ(table.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const int* found = table.find(names[i]);
        ASSERT_NE(found, nullptr) << names[i];
        EXPECT_EQ(*found, static_cast<int>(i));
    }
    for (const char* absent : {"", "setting.", "setting.1", "setting.0 ", "Setting.0"})
        EXPECT_EQ(table.find(absent), nullptr) << absent;

    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(names[0]), nullptr);
    EXPECT_TRUE(table.insert(names[0], 9));
    EXPECT_EQ(*table.find(names[0]), 9);
}

// Names of up to nine bytes, and each of them with one byte changed at each place: short names
// are read as a few overlapping loads, so every byte must still tell names apart.
TEST(NameTable, ShortNamesDifferingInOneByteAreDifferentNames) {
    std::vector<std::string> names{""};
    for (size_t size = 1; size <= 9; ++size) {
        const std::string base = std::string("abcdefghi").substr(0, size);
        names.push_back(base);
        for (size_t at = 0; at < size; ++at) {
            std::string changed = base;
            changed[at] = 'z';
            names.push_back(changed);
        }
    }
    NameTable<size_t> table;
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(table.insert(names[i], i)) << '"' << names[i] << '"';
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t* found = table.find(names[i]);
        ASSERT_NE(found, nullptr) << '"' << names[i] << '"';
        EXPECT_EQ(*found, i) << '"' << names[i] << '"';
    }
    for (const char* absent : {"b", "ba", "abd", "abzz", "abcdeg", "zzcdefgh"})
        EXPECT_EQ(table.find(absent), nullptr) << absent;
}

TEST(NameTable, AnEmptyTableFindsNothing) {
    NameTable<int> table;
    EXPECT_EQ(table.find("x"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
}

// The reads of a header's job while its record lives, against the node's own answers.
class PJLHeaderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        chain.job->setProperty("OnlyJob", "job", false);
        chain.job->setProperty("Both", "job", false);
        chain.document->setProperty("Both", "document", false);
        chain.job->setProperty("MaskedBelow", "job", false);
        chain.document->setProperty("MaskedBelow", PropertyValue(), false);
        chain.document->setProperty("OnlyDocument", 12, false);
    }
    // The text the node's own lookup gives, none when no scope defines the name.
    static std::optional<std::string> nodeAnswer(const Job& job, const std::string& name) {
        PropertyValue value;
        if (!job->tryGetProperty(name, value))
            return std::nullopt;
        return static_cast<std::string>(value);
    }

    ScopeChain chain;
    PJLHeaderSettings::Table table;
};

TEST_F(PJLHeaderSettingsTest, ReadsTheNearestDefinedScopeAsTheNodeDoes) {
    const Job job(chain.document.get());
    const PJLHeaderSettings record(table, job);
    for (const char* name : {"OnlyJob", "Both", "MaskedBelow", "OnlyDocument", "Nowhere"}) {
        const std::optional<std::string> expected = nodeAnswer(job, name);
        EXPECT_EQ(PJLRead::has(job, name), expected.has_value()) << name;
        EXPECT_EQ(PJLRead::text(job, name), expected.value_or("0")) << name;
    }
    EXPECT_EQ(PJLRead::text(job, "Both"), "document");
    EXPECT_EQ(PJLRead::text(job, "MaskedBelow"), "job") << "an empty entry defines nothing";
    EXPECT_EQ(PJLRead::integer(job, "OnlyDocument"), 12);
    EXPECT_TRUE(PJLRead::is(job, "OnlyJob", "job"));
    EXPECT_FALSE(PJLRead::is(job, "Nowhere", "0"));
}

TEST_F(PJLHeaderSettingsTest, ASettingTheHeaderChangesIsReadAgain) {
    const Job job(chain.document.get());
    const PJLHeaderSettings record(table, job);
    ASSERT_FALSE(PJLRead::has(job, "JobEndPjl"));
    job->setProperty("JobEndPjl", "False", false);
    PJLHeaderSettings::changed(job.get(), "JobEndPjl");
    EXPECT_TRUE(PJLRead::is(job, "JobEndPjl", "False"));

    job->setProperty("Both", "changed", false);
    PJLHeaderSettings::changed(job.get(), "Both");
    EXPECT_EQ(PJLRead::text(job, "Both"), "changed");
}

TEST_F(PJLHeaderSettingsTest, OtherNodesAndLaterReadsAskTheNodes) {
    const Job job(chain.document.get());
    const Job page(chain.page.get());
    {
        const PJLHeaderSettings record(table, job);
        chain.page->setProperty("OnlyPage", "page", false);
        EXPECT_EQ(PJLRead::text(page, "OnlyPage"), "page");
        EXPECT_EQ(PJLRead::text(Job(), "Both"), "0") << "a null node holds nothing";
    }
    chain.document->setProperty("Later", "set", false);
    EXPECT_EQ(PJLRead::text(job, "Later"), "set");
}

// A stream that counts the writes it is handed.
class CountingStream : public RecordingStream {
public:
    using RecordingStream::write;
    size_t write(const char* data, size_t length) override {
        ++writes;
        return RecordingStream::write(data, length);
    }
    int writes = 0;
};

TEST(HeldFlushStream, PassesABlockOnInOneWriteAndAtMostOneFlush) {
    SmartPtr<CountingStream> target(new CountingStream);
    SmartPtr<HeldFlushStream> held(new HeldFlushStream);
    held->holdFor(SmartPtr<OutputStream>(target.get()));
    held->write("@PJL A\n", 7);
    held->flush();
    held->write(std::string("@PJL B\n"));
    held->flush();
    EXPECT_EQ(target->writes, 0);
    held->release();
    EXPECT_EQ(target->bytes, "@PJL A\n@PJL B\n");
    EXPECT_EQ(target->writes, 1);
    EXPECT_EQ(target->flushes, 1);

    // The next block, without a flush asked for, starts empty and passes on no flush.
    held->holdFor(SmartPtr<OutputStream>(target.get()));
    held->write("C", 1);
    held->release();
    EXPECT_EQ(target->bytes, "@PJL A\n@PJL B\nC");
    EXPECT_EQ(target->writes, 2);
    EXPECT_EQ(target->flushes, 1);
}

} // namespace
