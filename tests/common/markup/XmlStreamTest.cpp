/*
 * Checks the pull-style XML reader CXmlStream against the tree loader CXmlDocument. A table of
 * texts is walked token by token, and each start tag is recorded with its depth and attributes.
 * The recorded tags are compared with the expected ones, and the tree loader must accept or refuse
 * the same texts. A second test drives Next, Attribute and Skip by hand to show how an element's
 * subtree is passed over and how attributes are found by name.
 */
#include "common/markup/XmlStream.h"
#include "common/markup/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The start tags of a text in document order, each as "depth:name a=v ...".
std::vector<std::string> Walk(const std::string& text, bool& failed)
{
    std::vector<std::string> tags;
    CXmlStream stream(text);
    failed = false;
    // Loops until Next yields Error or Done; every other token but Start, such as text or an end
    // tag, is passed over, so only start tags are recorded.
    for (;;) {
        CXmlStream::Token token = stream.Next();
        if (token == CXmlStream::Error) {
            failed = true;
            // An error always comes with a reason, and the tags read before the error are still
            // returned.
            EXPECT_FALSE(stream.Why().empty());
            return tags;
        }
        if (token == CXmlStream::Done)
            return tags;
        if (token != CXmlStream::Start)
            continue;
        // Depth counts from 0 at the root, so "<r><a/></r>" gives "0:r" and then "1:a".
        std::string tag = std::to_string(stream.Depth()) + ":" + std::string(stream.Name());
        for (size_t i = 0; i < stream.AttributeCount(); ++i)
            tag += " " + std::string(stream.AttributeName(i)) + "=" + stream.AttributeValue(i);
        tags.push_back(tag);
    }
}

TEST(XmlStream, ReadsWhatTheDocumentReaderReadsAndRefusesWhatItRefuses)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> tags; // empty when the text is malformed
        // The tree reader lets a value without quotes pass (as an empty
        // value); the stream refuses it rather than guess.
        bool treeReads = false;
    };
    // Failure is read from an empty tag list, so "empty" and "only text" must fail. Only "r" is
    // tagged in "<r/><s/>trailing", so nothing after the root's end is read. "<Report></report>"
    // is accepted.
    const Case cases[] = {
        { "prolog, comment, declaration",
            "<?xml version='1.0'?><!-- a > b --><!DOCTYPE r [<!ENTITY e 'x>'>]><r a='1'/>", { "0:r a=1" } },
        { "nesting and text", "<r><a x=\"&lt;&amp;&gt;\">text <b/> more</a><c y = 'two words' z=''></c></r>",
            { "0:r", "1:a x=<&>", "2:b", "1:c y=two words z=" } },
        { "character data with tags", "<r><![CDATA[<not> a tag]]><a/></r>", { "0:r", "1:a" } },
        { "double-byte text", "<r t='\xB1\xA8\xB1\xED'/>", { "0:r t=\xB1\xA8\xB1\xED" } },
        { "what follows the root", "<r/><s/>trailing", { "0:r" } },
        { "end tag in another case", "<Report></report>", { "0:Report" } },
        { "empty", "", {} },
        { "only text", "hello", {} },
        { "unclosed root", "<r><a/>", {} },
        { "crossed tags", "<r><a><b></a></b></r>", {} },
        { "unquoted value", "<r a=1/>", {}, true },
        { "unclosed value", "<r a='1/>", {}, true },
        { "text ends in a tag", "<r><a b='1'", {} },
        { "unclosed comment", "<r><!-- open</r>", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool failed = false;
        std::vector<std::string> tags = Walk(c.text, failed);
        // Failure is expected exactly when no tags are listed.
        EXPECT_EQ(failed, c.tags.empty());
        if (!c.tags.empty()) {
            EXPECT_EQ(tags, c.tags);
        }
        // Otherwise the tree reader agrees on which texts are well formed.
        CXmlDocument doc;
        // The tree loader accepts every text the stream reads, and also the two value cases marked
        // treeReads.
        EXPECT_EQ(doc.Load(c.text.c_str()), !c.tags.empty() || c.treeReads);
    }
}

TEST(XmlStream, SkipPassesOverAWholeElementAndFindsAttributesByName)
{
    CXmlStream stream("<r><a row='2' Col='3'><deep><deeper/></deep></a><b/></r>");
    ASSERT_EQ(stream.Next(), CXmlStream::Start); // r
    ASSERT_EQ(stream.Next(), CXmlStream::Start); // a
    EXPECT_EQ(stream.Attribute("row"), "2");
    // Attribute names match without regard to case: "col" finds Col.
    EXPECT_EQ(stream.Attribute("col"), "3");
    // An attribute that is not there gives an empty value rather than a failure.
    EXPECT_EQ(stream.Attribute("missing"), "");
    // From a's start tag, Skip consumes everything through a's end tag, nested deep and deeper
    // included, so the next token is b's start.
    ASSERT_TRUE(stream.Skip());
    ASSERT_EQ(stream.Next(), CXmlStream::Start);
    EXPECT_EQ(stream.Name(), "b");
    // For an empty element such as <b/>, Skip still succeeds, and the next token is the parent's
    // end tag.
    ASSERT_TRUE(stream.Skip()); // an empty element
    EXPECT_EQ(stream.Next(), CXmlStream::End);
    EXPECT_EQ(stream.Name(), "r");
    EXPECT_EQ(stream.Next(), CXmlStream::Done);
}

} // namespace
