// The version record as a Windows build of the program would carry it, read back from the
// compiled resources.

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>
#include <utility>

#include "IconFiles.h"

namespace pivra::testing {
namespace {

// Each test gets its own copy of the single version resource and its parsed tree. An assertion
// failure in SetUp stops that test before its body runs, and a throw from ReadVersionRecord is
// reported as a failure.
class VersionRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<Resource> versions = OfType(CompiledResources(), VersionType);
        ASSERT_EQ(versions.size(), 1u);
        resource = versions[0];
        root = ReadVersionRecord(resource.data);
    }

    // It throws instead of asserting because gtest's ASSERT macros only work in functions
    // returning void.
    const VersionNode& Table() const {
        const VersionNode* strings = root.Child("StringFileInfo");
        if (strings == nullptr || strings->children.size() != 1)
            throw std::runtime_error("expected one string table");
        return strings->children[0];
    }

    Resource resource;
    VersionNode root;
};

// Searches depth first through the whole tree, the given node included.
bool Anywhere(const VersionNode& node, const QString& key) {
    if (node.key == key) return true;
    for (const VersionNode& child : node.children)
        if (Anywhere(child, key)) return true;
    return false;
}

TEST_F(VersionRecord, IsResourceOneInUsEnglish) {
    EXPECT_EQ(resource.name, ResourceId(uint16_t(1)));
    // 1033 is 0x0409, the same language carried by the string table key and the Translation value.
    EXPECT_EQ(resource.language, 1033);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    EXPECT_EQ(root.type, 0);
}

TEST_F(VersionRecord, FixedPartSaysVersionOneOfAnApplication) {
    const FixedFileInfo fixed = ReadFixedFileInfo(root.value);
    EXPECT_EQ(fixed.signature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.structVersion, 0x00010000u);
    // The high half of each MS word holds the major number and the low half the minor, so
    // 0x00010000 reads as 1.0.
    EXPECT_EQ(fixed.fileVersionMS, 0x00010000u) << "file version 1.0";
    EXPECT_EQ(fixed.fileVersionLS, 0u) << "file version .0.0";
    EXPECT_EQ(fixed.productVersionMS, 0x00010000u) << "product version 1.0";
    EXPECT_EQ(fixed.productVersionLS, 0u) << "product version .0.0";
    EXPECT_EQ(fixed.flagsMask, 0u);
    EXPECT_EQ(fixed.flags, 0u);
    EXPECT_EQ(fixed.os, 4u) << "32-bit Windows";
    EXPECT_EQ(fixed.fileType, 1u) << "application";
    EXPECT_EQ(fixed.fileSubtype, 0u);
    EXPECT_EQ(fixed.fileDateMS, 0u);
    EXPECT_EQ(fixed.fileDateLS, 0u);
}

TEST_F(VersionRecord, TranslationComesBeforeTheStrings) {
    EXPECT_EQ(root.ChildKeys(), (std::vector<QString>{"VarFileInfo", "StringFileInfo"}));
}

TEST_F(VersionRecord, TranslationIsUsEnglishInUtf16) {
    const VersionNode* var = root.Child("VarFileInfo");
    ASSERT_NE(var, nullptr);
    ASSERT_EQ(var->ChildKeys(), std::vector<QString>{"Translation"});
    const VersionNode& translation = var->children[0];
    EXPECT_EQ(translation.type, 0);
    // The value is the language word followed by the code page word, each little-endian: 0x0409
    // gives bytes 09 04, and 1200 (0x04B0) gives b0 04.
    EXPECT_EQ(translation.value, QByteArray::fromHex("0904b004")) << "0x0409 then 1200";
}

TEST_F(VersionRecord, StringTableHoldsExactlyTheSixStringsInOrder) {
    const VersionNode& strings = Table();
    // The key spells the same pair in hex: language 0409, then code page 04B0.
    EXPECT_EQ(strings.key, "040904B0");

    std::vector<std::pair<QString, QString>> found;
    for (const VersionNode& s : strings.children) {
        EXPECT_EQ(s.type, 1) << s.key.toStdString() << " should be text";
        EXPECT_TRUE(s.children.empty());
        // Text stops at the first null, so a terminating null in the stored value never reaches
        // the comparison.
        found.emplace_back(s.key, s.Text());
    }
    const std::vector<std::pair<QString, QString>> expected = {
        {"CompanyName", "Corvane"}, {"ProductName", "Pivra"},  {"FileVersion", "1.00"},
        {"ProductVersion", "1.00"}, {"InternalName", "Pivra"}, {"OriginalFilename", "Pivra.exe"},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(VersionRecord, AskingForOtherStringsFindsNothing) {
    // Anywhere searches the whole tree, so none of these keys may appear at any depth.
    for (const char* key : {"FileDescription", "Comments", "LegalCopyright", "LegalTrademarks",
                            "PrivateBuild", "SpecialBuild"})
        EXPECT_FALSE(Anywhere(root, key)) << key;
}

}  // namespace
}  // namespace pivra::testing
