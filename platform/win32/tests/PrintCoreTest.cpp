#include "qvplatform/PrintCore.h"

#include <gtest/gtest.h>

namespace {

using QvPlatform::PrintCore;

TEST(PrintCore, OnlyAPostScriptCoreAnswersForItsInterfaceAndReferencesAreCounted) {
    for (bool postScript : {true, false}) {
        SCOPED_TRACE(postScript);
        PrintCore* core = new PrintCore(postScript);
        // Starts as a non-null dummy, so the check below proves that a refused query clears the
        // pointer.
        void* ps = reinterpret_cast<void*>(1);
        EXPECT_EQ(core->QueryInterface(IID_IPrintCoreHelperPS, &ps), postScript ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(ps != nullptr, postScript);
        EXPECT_EQ(core->references(), postScript ? 2u : 1u);
        if (ps)
            static_cast<IPrintCoreHelperPS*>(ps)->Release();
        void* plain = nullptr;
        EXPECT_EQ(core->QueryInterface(IID_IPrintCoreHelper, &plain), S_OK);
        // The plain query added a reference, so the count goes from 2 to 1 here and to 0 on the
        // next line, after which core is not touched again.
        EXPECT_EQ(core->Release(), 1u);
        EXPECT_EQ(core->Release(), 0u);
    }
}

TEST(PrintCore, OptionsComeFromTheTableAndEverySetIsRecorded) {
    PrintCore* core = new PrintCore(false);
    LPCSTR option = nullptr;
    EXPECT_EQ(core->GetOption(nullptr, 0, "PaperSize", &option), E_FAIL);
    core->setOption("PaperSize", "A4");
    EXPECT_EQ(core->GetOption(nullptr, 220, "PaperSize", &option), S_OK);
    EXPECT_STREQ(option, "A4");

    const PRINT_FEATURE_OPTION pairs[] = {{"Duplex", "VERTICAL"}, {"PaperSize", "Letter"}};
    DWORD written = 0, result = 7;
    EXPECT_EQ(core->SetOptions(nullptr, 0, TRUE, pairs, 2, &written, &result), S_OK);
    EXPECT_EQ(written, 2u);
    ASSERT_EQ(core->setOptionsCalls().size(), 1u);
    EXPECT_EQ(core->setOptionsCalls()[0].pairs, (std::vector<std::pair<std::string, std::string>>{
                                                    {"Duplex", "VERTICAL"}, {"PaperSize", "Letter"}}));
    EXPECT_EQ(core->GetOption(nullptr, 0, "PaperSize", &option), S_OK);
    EXPECT_STREQ(option, "Letter") << "the core keeps the options set";
    // The failed lookup is recorded as well, which puts the call with size 220 at index 1.
    ASSERT_EQ(core->getOptionCalls().size(), 3u);
    EXPECT_EQ(core->getOptionCalls()[1].size, 220u);
    core->Release();
}

} // namespace
