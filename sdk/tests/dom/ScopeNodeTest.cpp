/*
 * Checks how a property set on one node of a page, document and job chain is seen from the others.
 * The first test is a table: a row prepares a fresh chain through a function and lists what the
 * page must then answer, and one loop puts the same questions through the different read methods.
 * The later tests look at single nodes after a removal, a set at the root, a copy of a scope, and
 * a load from either kind of property manager. They compare what a node holds in its own bag, read
 * through asProperty, with what it finds by walking up its scope parents.
 */
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "properties/OldPropertyManager.h"
#include "properties/PropertyManager.h"

#include "sdk/tests/support/PageNodes.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qvist;
using namespace Qvist::Dom;
using QvTesting::makeNode;

namespace {

// A page under a document under a job.
struct Chain {
    SmartPtr<JobNode> job = makeNode<JobNode>("Job");
    SmartPtr<DocumentNode> document = makeNode<DocumentNode>("Document");
    SmartPtr<FixedPage> page = makeNode<FixedPage>("FixedPage");
    Chain() {
        // These two links are the whole chain. Lookups that start at the page reach the job
        // through the document, so without either link the inherited values in the tests would not
        // be found.
        document->setScopeParent(job);
        page->setScopeParent(document);
    }
};

// Gives an empty property a visible marker, so a table row can expect "nothing found" with an
// ordinary string.
std::string text(const Property& p) {
    return p.propertyType() == PropertyValue::Empty ? "(empty)" : static_cast<std::string>(p);
}

} // namespace

TEST(ScopeNode, LookupsWalkThePageDocumentJobChain) {
    // Each case sets the chain up, then reads one name from the page.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture. What a row needs
        // has to reach it through the Chain argument.
        void (*setUp)(Chain&);
        const char* getProperty;   // from the page
        const char* getBlock;      // getPropertyBlock from the page
        // For a value on the job alone these are false and true: the page has no entry of its own
        // but finds one above.
        bool hasOwn, hasInherited; // hasProperty without and with the chain
    };
    const Case cases[] = {
        {"defined on the job only", [](Chain& c) { c.job->setProperty("A", "job", false); }, "job", "job",
         false, true},
        {"the nearest scope wins",
         [](Chain& c) {
             c.job->setProperty("A", "job", false);
             c.document->setProperty("A", "doc", false);
         },
         "doc", "doc", false, true},
        {"an empty own entry blocks only getPropertyBlock",
         [](Chain& c) {
             // The empty entry on the page hides the job's value from getPropertyBlock, which
             // stops there, while getProperty goes on to "job". The empty entry does not count as
             // a property for hasProperty either.
             c.job->setProperty("A", "job", false);
             c.page->setProperty("A", PropertyValue(), false);
         },
         "job", "(empty)", false, true},
        {"removed upwards from the page",
         [](Chain& c) {
             c.job->setProperty("A", "job", false);
             c.page->setProperty("A", "page", false);
             // The second argument carries the removal up the chain. The job's own value is
             // emptied too, so nothing is left to inherit and even hasProperty with the chain is
             // false.
             c.page->removeProperty("A", true, false);
         },
         "(empty)", "(empty)", false, false},
        {"masked on the page alone",
         [](Chain& c) {
             c.job->setProperty("A", "job", false);
             c.page->setProperty("A", "page", false);
             // With the flags the other way round, the job keeps its value and the page keeps an
             // empty entry in place of "page". getProperty therefore falls back to "job", and
             // getPropertyBlock stops at the page.
             c.page->removeProperty("A", false, true);
         },
         "job", "(empty)", false, true},
        {"set at the root from the page", [](Chain& c) { c.page->setProperty("A", "root", true); }, "root",
         "root", false, true},
        {"set at the root by a name held as a text",
         [](Chain& c) { c.page->setProperty(std::string("A"), "root", true); }, "root", "root", false, true},
        {"defined nowhere", [](Chain&) {}, "(empty)", "(empty)", false, false},
        {"defined on the page", [](Chain& c) { c.page->setProperty("A", "page", false); }, "page", "page",
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new chain for each row, because the rows write to the job and document as well as the
        // page and would otherwise see each other's entries.
        Chain chain;
        c.setUp(chain);
        EXPECT_EQ(text(chain.page->getProperty("A")), c.getProperty);
        EXPECT_EQ(text(chain.page->getPropertyBlock("A")), c.getBlock);
        EXPECT_EQ(chain.page->hasProperty("A", false), c.hasOwn);
        EXPECT_EQ(chain.page->hasProperty("A", true), c.hasInherited);
        // The std::string overload must agree with the one taking a literal.
        EXPECT_EQ(chain.page->hasProperty(std::string("A"), false), c.hasOwn);
        EXPECT_EQ(chain.page->hasProperty(std::string("A"), true), c.hasInherited);
        // Read in place, the same answer.
        EXPECT_EQ(text(chain.page->definedEntry("A")), c.getProperty);
        // textOf has its own answer for nothing found: a row expecting "(empty)" from getProperty
        // expects "0" here. Wrapping the marker in std::string makes the comparison one of
        // characters and not of pointers.
        EXPECT_EQ(chain.page->textOf("A"), c.getProperty == std::string("(empty)") ? "0" : c.getProperty);
        // Starts with a known value so that a failed lookup can be seen to leave the output
        // argument alone.
        PropertyValue out("untouched");
        EXPECT_EQ(chain.page->tryGetProperty("A", out), c.getProperty != std::string("(empty)"));
        EXPECT_EQ(static_cast<std::string>(out),
                  c.getProperty == std::string("(empty)") ? std::string("untouched") : c.getProperty);
    }
}

TEST(ScopeNode, RemovingUpwardsLeavesEmptyEntriesAboveAndSettingAtTheRootReachesTheJob) {
    Chain c;
    c.job->setProperty("A", "job", false);
    c.page->setProperty("A", "page", false);
    // The document had no entry for this name before the call. Afterwards it holds an empty one,
    // while the page's own entry is gone altogether.
    c.page->removeProperty("A", true, false);
    EXPECT_FALSE(c.page->asProperty().exists("A"));    // erased here
    EXPECT_TRUE(c.document->asProperty().exists("A")); // masked above
    EXPECT_TRUE(c.job->asProperty().exists("A"));
    EXPECT_EQ(text(c.job->getProperty("A")), "(empty)");
    EXPECT_EQ(text(c.document->getProperty("A")), "(empty)");

    // Passing true stores the value on the topmost node. The document in between gets no entry and
    // reads "b" by inheritance.
    c.page->setProperty("B", "b", true);
    EXPECT_TRUE(c.job->hasProperty("B", false));
    EXPECT_FALSE(c.document->hasProperty("B", false));
    EXPECT_EQ(text(c.document->getProperty("B")), "b");

    // A default at the top of the chain; an existing entry keeps its sub-properties.
    EXPECT_EQ(text(c.page->getProperty("C", PropertyValue("dflt"))), "dflt");
    // Creates "D" on the job through its child, before "D" has a value. Setting "D" from the page
    // must then fill in the value without replacing the entry, or "sub" would be lost.
    c.job->asProperty()["D"]["sub"] = "kept";
    c.page->setProperty("D", "d", true);
    EXPECT_EQ(static_cast<std::string>(c.page->getProperty("D")["sub"]), "kept");
}

TEST(ScopeNode, CopyScopeReplacesTheWholeBagAndKeepsTheScopeParent) {
    Chain c;
    SmartPtr<FixedPage> other = makeNode<FixedPage>("FixedPage");
    other->setProperty("Old", "gone", false);
    // The target hangs under the job and the source under the document, so a copied parent link
    // would show as a different pointer below.
    other->setScopeParent(c.job);
    c.page->setProperty("New", "here", false);
    // A second level, to show that copyScope takes nested properties along, unlike
    // loadFromPropManager.
    c.page->asProperty()["New"]["sub"] = "too";
    EXPECT_TRUE(c.page->copyScope(other));
    EXPECT_FALSE(other->asProperty().exists("Old"));
    EXPECT_EQ(static_cast<std::string>(other->getProperty("New")["sub"]), "too");
    EXPECT_EQ(other->getScopeParent().get(), c.job.get());
    // Copying a node onto itself must not empty the bag before reading from it.
    EXPECT_TRUE(c.page->copyScope(c.page));
    EXPECT_TRUE(c.page->hasProperty("New", false));
}

TEST(ScopeNode, LoadsTheTopLevelOfAPropertyManager) {
    PropertyManager manager;
    manager["PaperSize"] = "A4";
    manager["PaperSize"]["Width"] = "210";
    manager["Copies"] = 3;
    SmartPtr<JobNode> job = makeNode<JobNode>("Job");
    // Present before the load, so the 3 read at the end proves that loading overwrites an existing
    // entry.
    job->setProperty("Copies", 1, false);
    job->loadFromPropManager(manager);
    EXPECT_EQ(text(job->getProperty("PaperSize")), "A4");
    EXPECT_EQ(job->getProperty("PaperSize").size(), 0u); // deeper levels are not copied
    EXPECT_EQ(static_cast<int>(job->getProperty("Copies")), 3);
}

TEST(ScopeNode, LoadsWhatAnOldPropertyManagerReportsIntoOneBag) {
    OldPropertyManager manager;
    // Set and saved ahead of the other changes, then removed at the end, so that the load has a
    // removal to report.
    manager.setLocalString("Gone", "was");
    manager.save();
    manager.setLocalString("Root", "r");
    // The same key is set in two contexts. The document's bag has no level for contexts, so both
    // reports land on one entry and the second replaces the first.
    manager.enterContext("first");
    manager.setLocalString("Shared", "from first");
    manager.exitContext();
    manager.enterContext("second");
    manager.setLocalString("Shared", "from second");
    manager.exitContext();
    manager.remove("Gone", "");
    SmartPtr<DocumentNode> document = makeNode<DocumentNode>("Document");
    // Gives the removal something to empty: the old value must not survive the load.
    document->setProperty("Gone", "old", false);
    document->loadFromPropManager(manager);
    EXPECT_EQ(text(document->getProperty("Root")), "r");
    EXPECT_EQ(text(document->getProperty("Shared")), "from second"); // the last report wins
    EXPECT_TRUE(document->asProperty().exists("Gone"));              // a removal is an empty entry
    // The entry exists but is empty, and hasProperty does not count an empty entry.
    EXPECT_FALSE(document->hasProperty("Gone", false));
}
